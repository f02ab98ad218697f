/*
 * Checks how Main keeps level progress, default settings, promotion checks and the comment prompt,
 * on the fixture's loaded scene. Progress is a two-step affair: LevelLives charges a life and
 * marks the level paid, and only then does NextLevel advance, store the new level and notify
 * subscribers. The tests compare the in-memory ids with the stored settings, since both must move
 * together.
 */
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/CoinsSystem.h"
#include "game/LivesSystem.h"
#include "game/Main.h"
#include "tests/game/MainSceneFixture.h"

using engine::Settings;

namespace {

class MainTest : public game_test::MainSceneFixture {};

TEST_F(MainTest, NewPlayerStartsAtLevelOneWithTheDefaults) {
    // levelId counts from 0 and reallevelId from 1; the label on the home screen shows the second.
    EXPECT_EQ(main->levelId, 0);
    EXPECT_EQ(main->reallevelId, 1);
    EXPECT_EQ(Settings::GetInt("num_lives"), 20);
    EXPECT_EQ(Settings::GetInt("num_coins"), 1000);
    EXPECT_EQ(Settings::GetInt("num_boosters_Tips"), 1);
    EXPECT_EQ(Settings::GetInt("num_Level_Id"), 0);
    EXPECT_EQ(Settings::GetInt("sound_enabled"), 1);
    EXPECT_EQ(home->Level->text, "第 1 关");

    // Stored values are never overwritten by the defaults.
    Settings::SetInt("num_coins", 7);
    Settings::SetInt("num_Level_Id", 41);
    Main::WriteDefaults();
    EXPECT_EQ(Settings::GetInt("num_coins"), 7);
    EXPECT_EQ(Settings::GetInt("num_Level_Id"), 41);
}

TEST_F(MainTest, FinishingAPaidLevelAdvancesProgress) {
    int notified = 0;
    main->Subscribe([&] { ++notified; });
    // The entry check takes one life, 20 to 19, and stores 0 under the level's key to mark it
    // paid.
    ASSERT_TRUE(main->LevelLives());
    EXPECT_EQ(Settings::GetInt("num_lives"), 19);
    // The fallback of 1 makes a missing key fail, so only a 0 that was really stored passes.
    EXPECT_EQ(Settings::GetInt("num_level_0", 1), 0);

    main->NextLevel();
    EXPECT_EQ(main->levelId, 1);
    EXPECT_EQ(main->reallevelId, 2);
    EXPECT_EQ(Settings::GetInt("num_Level_Id"), 1);
    EXPECT_TRUE(GameplayConstants::nextLevel);
    EXPECT_EQ(notified, 1);
    // No frame is stepped after NextLevel, so the label has to change within that call.
    EXPECT_EQ(home->Level->text, "第 2 关");
}

TEST_F(MainTest, NextLevelWithoutAPaidLifeKeepsProgress) {
    int notified = 0;
    main->Subscribe([&] { ++notified; });
    main->NextLevel();  // level 1 was never entered through the entry check
    EXPECT_EQ(main->levelId, 0);
    EXPECT_EQ(Settings::GetInt("num_Level_Id"), 0);
    EXPECT_FALSE(GameplayConstants::nextLevel);
    EXPECT_EQ(notified, 0);

    // A stored 1 and a missing key count the same: both mean unpaid, and the level stays at 0.
    Settings::SetInt("num_level_0", 1);  // explicitly owed
    main->NextLevel();
    EXPECT_EQ(main->levelId, 0);
}

TEST_F(MainTest, TitleChecksOpenThePromotionWindowAndRunOncePerOwner) {
    // Builds the window in code under the path UIManager uses for this type. It has to be
    // registered before a check asks for the window, and a bare WindowBase is all that ShownWindow
    // needs.
    engine::Resources::RegisterPrefab(UIManager::TemplatePath(WindowType::UpgradeWindow),
                                      [](engine::World& w, engine::GameObject* parent) {
                                          auto* go = w.CreateGameObject("UpgradeWindow", parent);
                                          go->AddComponent<WindowBase>();
                                          return go;
                                      });
    // Only the addresses of these two matter, as the keys that tell subscribers apart.
    int owner1 = 0, owner2 = 0;
    std::vector<int> asked;
    const size_t screenChecks = main->checkUpgradeCount();  // the home screen's pictures
    main->SubscribeCheckUpgrade(&owner1, [&](int level) {
        asked.push_back(level);
        return false;
    });
    // Had this one been accepted, its true would open the window, so the missing window below also
    // shows it was dropped.
    main->SubscribeCheckUpgrade(&owner1, [](int) { return true; });  // same owner: ignored
    EXPECT_EQ(main->checkUpgradeCount(), screenChecks + 1);
    main->CheckUpgrade();
    EXPECT_EQ(asked, std::vector<int>{0});
    EXPECT_EQ(ShownWindow(WindowType::UpgradeWindow), nullptr);

    // The first owner still answers false; a single true is enough to open the window.
    main->SubscribeCheckUpgrade(&owner2, [](int) { return true; });
    main->CheckUpgrade();
    EXPECT_NE(ShownWindow(WindowType::UpgradeWindow), nullptr);

    std::vector<int> promoted;
    main->SubscribeUpgrade(&owner1, [&](int level) { promoted.push_back(level); });
    // At level 0 the negated value is 0 too, so it is the list's length of one that shows this
    // second subscription was ignored.
    main->SubscribeUpgrade(&owner1, [&](int level) { promoted.push_back(-level); });
    main->Upgrade();
    EXPECT_EQ(promoted, std::vector<int>{0});
}

TEST_F(MainTest, CommentPromptOnlyOnceAndOnlyFromItsLevel) {
    // The packed configuration's default threshold is level 5.
    main->levelId = 4;
    main->CommentPrompt();
    EXPECT_EQ(game_test::commentPrompts, 0);
    main->levelId = 5;
    // The second call at the same level must add no prompt.
    main->CommentPrompt();
    main->CommentPrompt();
    EXPECT_EQ(game_test::commentPrompts, 1);
    // The prompt is remembered in the settings, not just in memory.
    EXPECT_EQ(Settings::GetInt(Main::CommentPromptKey), 1);
}

}  // namespace
