#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/Settings.h"
#include "engine/ui/Toggle.h"
#include "game/HomeScene.h"
#include "game/LoginScene.h"
#include "game/PrivacyPages.h"
#include "tests/game/MainSceneFixture.h"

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
        HomeScene::privacyAccepted = false;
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
        HomeScene::privacyAccepted = false;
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
    EXPECT_TRUE(HomeScene::privacyAccepted);
    // Accepted on the boot screen: the consent panel stays away.
    Wait(0.1);
    EXPECT_EQ(world.FindObjectOfType<LoginScene>(), nullptr);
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
        MainSceneFixture::SetUp();
        login = world.FindObjectOfType<LoginScene>(true);
        ASSERT_NE(login, nullptr);
        login->panel->SetActive(true);
    }
    LoginScene* login = nullptr;
};

TEST_F(LoginSceneTest, ConsentPanelNeedsItsCheckbox) {
    ASSERT_TRUE(Click(login->confirmButton));
    EXPECT_EQ(Tip(), "请同意隐私政策");
    EXPECT_TRUE(login->panel->activeSelf());
    ASSERT_TRUE(Click(login->privacyToggle));
    ASSERT_TRUE(Click(login->confirmButton));
    EXPECT_FALSE(login->panel->activeSelf());
}

}  // namespace
