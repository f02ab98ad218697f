#pragma once
// The real main scene (home screen, puzzle screen, windows) on the tiny content set of
// tests/fixtures/game, headless, with an in-memory settings store, a hand-moved wall
// clock and the stepped world clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/SceneLayouts.h"
#include "engine/audio/Audio.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/GameScene.h"
#include "game/HomeScene.h"
#include "game/LoginScene.h"
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/SceneManager.h"
#include "support/ObjectStorage.h"
#include "support/native/NativeBridge.h"
#include "puzzle/FillGrid.h"
#include "puzzle/FillManager.h"
#include "config/GameplayConstants.h"
#include "puzzle/Grid.h"
#include "tests/game/GameTestSupport.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

namespace game_test {

inline std::string GameFixturesDir() {
    return std::string(IDIOM_FIXTURES_DIR) + "/game";
}

// The tip on screen, or "" when none shows.
inline std::string CurrentTip() {
    TipsManager* tips = TipsManager::Instance();
    return tips && tips->_tipIsPlaying && tips->_tips ? tips->_tips->text : std::string();
}

// Store-rating prompts shown since the fixture's last reset.
inline int commentPrompts = 0;

struct CountingWebView : support::native::WebViewPlugin {
    void ShowComment() override { ++commentPrompts; }
};

class MainSceneFixture : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(GameFixturesDir());
        engine::Audio::UseNull();
        engine::Random::Seed(99);
        engine::Application::SetHeadless(true);
        engine::Application::SetUrlOpener([this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        });
        ResetSeams();
        UseOwnDataFolder();
        engine::GameObject* events = world.CreateGameObject("EventSystem");
        events->DontDestroyOnLoad();
        events->AddComponent<engine::EventSystem>();
        app::RegisterGameScenes();
        ASSERT_TRUE(engine::Scenes::Load(app::kMainScene));
        main = Main::instance;
        ASSERT_NE(main, nullptr);
        screens = SceneManager::Instance();
        home = screens->mainScene.Get();
        Wait(0.1);
        if (acceptConsent) AcceptConsent();
    }

    void TearDown() override {
        engine::Scenes::Reset();
        engine::Application::ResetForTests();
        MorvikGames::ObjectStorage::SetPassPhrase("");
        std::filesystem::remove_all(dataFolder);
        GameplayConstants::nextLevel = false;
        GameplayConstants::PlayId = 0;
        GameplayConstants::levelGoldNum = 0;
        ResetSeams();
    }

    static void ResetSeams() {
        GameplayConstants::currCPTime = 0;
        GameplayConstants::cpLevelInterval = 0;
        support::native::NativeBridge::SetWebView(std::make_unique<CountingWebView>());
        commentPrompts = 0;
    }

    // Files the scene writes (the object storage) go to a folder of this test's own,
    // enciphered as in the game.
    void UseOwnDataFolder() {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("idiom-scene-test-" + std::to_string(static_cast<long>(::getpid())) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        MorvikGames::ObjectStorage::SetPassPhrase("scene-test-pass-phrase");
    }

    // The consent panel covers the home screen when the main scene starts: tick its box
    // and confirm, as the player does.
    void AcceptConsent() {
        LoginScene* login = world.FindObjectOfType<LoginScene>();
        ASSERT_NE(login, nullptr) << "no consent panel on screen";
        ASSERT_TRUE(Click(login->privacyToggle));
        ASSERT_TRUE(Click(login->confirmButton));
        ASSERT_FALSE(login->panel->activeInHierarchy());
    }

    // Set before SetUp to face the consent panel instead of accepting it.
    bool acceptConsent = true;

    // A press and release at the object's centre, through the event system.
    static bool Click(engine::Component* c) {
        return c && engine::EventSystem::ClickObject(c->gameObject());
    }
    static bool Click(engine::GameObject* go) { return engine::EventSystem::ClickObject(go); }

    static std::string Tip() { return CurrentTip(); }

    WindowBase* ShownWindow(WindowType type) {
        WindowBase* w = UIManager::Instance()->GetWindow(type);
        return w && w->gameObject()->activeInHierarchy() ? w : nullptr;
    }

    // Opens a window and lets its opening animation finish.
    WindowBase* OpenWindow(WindowType type, UIEventData* data = nullptr) {
        UIManager::Instance()->ShowWindow(type, data);
        Wait(0.6);
        return ShownWindow(type);
    }

    bool PuzzleOpen() const { return screens->puzzleScreen->activeInHierarchy(); }

    // From the home screen into level reallevelId, slide-in done.
    void EnterLevel() {
        ASSERT_TRUE(Click(home->start));
        ASSERT_TRUE(PuzzleOpen());
        Wait(1.4);
    }

    // Taps the right tile into every blank, then lets the coins land and the level-end
    // window open.
    void SolveLevel() {
        FillManager* fill = FillManager::Instance;
        ASSERT_NE(fill, nullptr);
        for (int guard = 0; !fill->CheckGameOver(); ++guard) {
            ASSERT_LT(guard, 100);
            Grid* cur = fill->curSelectedGrids;
            ASSERT_NE(cur, nullptr);
            FillGrid* right = nullptr;
            for (FillGrid* t : fill->fillNodes)
                if (t->isUsed && t->gameObject()->activeInHierarchy() &&
                    t->wordChar == cur->wordChar)
                    right = t;
            ASSERT_NE(right, nullptr);
            ASSERT_TRUE(Click(right));
            Wait(0.2);
        }
        Wait(4.0);
    }

    std::filesystem::path dataFolder;
    Main* main = nullptr;
    SceneManager* screens = nullptr;
    MainScene* home = nullptr;
    std::vector<std::string> openedUrls;
};

}  // namespace game_test
