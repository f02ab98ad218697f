#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/Settings.h"
#include "engine/ui/Toggle.h"
#include "game/HomeScene.h"
#include "game/LoginScene.h"
#include "game/PrivacyPages.h"
#include "tests/game/MainSceneFixture.h"
#include "tracking/PrivacyConsent.h"

namespace {

class HomeSceneTest : public ::testing::Test, public game_test::WorldFixture {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(game_test::GameFixturesDir());
        engine::Audio::UseNull();
        engine::Application::SetUrlOpener([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
        engine::GameObject* events = world.CreateGameObject("EventSystem");
        events->DontDestroyOnLoad();
        events->AddComponent<engine::EventSystem>();
        app::RegisterGameScenes();
        ASSERT_TRUE(engine::Scenes::Load(app::kBootScene));
        boot = world.FindObjectOfType<HomeScene>();
        ASSERT_NE(boot, nullptr);
        Wait(0.1);
    }
    void TearDown() override {
        engine::Scenes::Reset();
        engine::Application::ResetForTests();
    }
    static std::string Tip() { return game_test::CurrentTip(); }

    HomeScene* boot = nullptr;
    std::vector<std::string> urls;
};

TEST_F(HomeSceneTest, PlayNeedsConsentThenLoadsTheMainScene) {
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    ASSERT_TRUE(boot->async);
    EXPECT_FALSE(boot->async->allowSceneActivation);

    ASSERT_TRUE(engine::EventSystem::ClickObject(boot->playButton->gameObject()));
    EXPECT_EQ(Tip(), "请同意隐私政策");
    Wait(0.5);
    EXPECT_EQ(engine::Scenes::ActiveScene(), app::kBootScene);

    ASSERT_TRUE(engine::EventSystem::ClickObject(boot->privacyToggle->gameObject()));
    ASSERT_TRUE(boot->privacyToggle->isOn());
    ASSERT_TRUE(engine::EventSystem::ClickObject(boot->playButton->gameObject()));
    EXPECT_FALSE(boot->playButton->gameObject()->activeSelf());
    EXPECT_TRUE(boot->progressGroup->activeSelf());
    // The preload runs on a loader thread, which takes however long the machine needs:
    // step frames until it is done, then time the bar on the game clock alone.
    for (int i = 0; i < 5000 && boot->async->progress < 0.9f; ++i) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_GE(boot->async->progress, 0.9f);
    const double loaded = world.time().time;
    for (int i = 0; i < 600 && engine::Scenes::ActiveScene() != app::kMainScene; ++i)
        world.Step(1.0f / 60);
    ASSERT_EQ(engine::Scenes::ActiveScene(), app::kMainScene);
    // The bar runs to its end (one second of frames at most) before the scene activates.
    EXPECT_GT(world.time().time - loaded, 0.0);
    EXPECT_LE(world.time().time - loaded, 1.05);
    EXPECT_NE(Main::instance, nullptr);
    // Consent on the boot screen does not stand in for the main scene's own panel.
    Wait(0.1);
    LoginScene* login = world.FindObjectOfType<LoginScene>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->panel->activeInHierarchy());
    EXPECT_FALSE(login->privacyToggle->isOn());
}

TEST_F(HomeSceneTest, PrivacyPagesUseTheirHostSettings) {
    boot->privacyLink->Press();
    engine::Settings::SetString(PrivacyPages::GameWebHostKey, "https://127.0.0.1:8443/");
    LoginScene login;
    login.OpenPrivacyPolicy();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], "https://www.morvikgames.com/privacy/bimlet.html");
    EXPECT_EQ(urls[1], "https://127.0.0.1:8443/misc/privacy_policy/idiom_fendari_privacy.html");
}

class LoginSceneTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MorvikGames::Tracking::PrivacyConsent::Reset();
        acceptConsent = false;
        MainSceneFixture::SetUp();
        login = world.FindObjectOfType<LoginScene>();
        ASSERT_NE(login, nullptr);
    }
    LoginScene* login = nullptr;
};

// The panel shows when the main scene starts, covers the home screen until the player
// ticks its box and confirms (which is the run's consent), and offers the game
// server's privacy page.
TEST_F(LoginSceneTest, ConsentPanelNeedsItsCheckbox) {
    EXPECT_TRUE(login->panel->activeInHierarchy());
    Click(home->start);
    EXPECT_FALSE(PuzzleOpen());

    ASSERT_TRUE(Click(login->privacyLink));
    EXPECT_EQ(openedUrls,
              std::vector<std::string>{"https://game.morvikgames.com/misc/privacy_policy/"
                                       "idiom_fendari_privacy.html"});

    ASSERT_TRUE(Click(login->confirmButton));
    EXPECT_EQ(Tip(), "请同意隐私政策");
    EXPECT_TRUE(login->panel->activeSelf());
    EXPECT_FALSE(MorvikGames::Tracking::PrivacyConsent::Given());
    // The words beside the box tick it too.
    ASSERT_TRUE(Click(login->panel->Find("Content/Agree")));
    ASSERT_TRUE(login->privacyToggle->isOn());
    ASSERT_TRUE(Click(login->confirmButton));
    EXPECT_FALSE(login->panel->activeSelf());
    EXPECT_TRUE(MorvikGames::Tracking::PrivacyConsent::Given());
    ASSERT_TRUE(Click(home->start));
    EXPECT_TRUE(PuzzleOpen());
}

}  // namespace
