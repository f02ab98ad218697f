/*
 * Plays the daily board as a player would, by clicks on the loaded main scene, and checks what it
 * pays, what the home button then shows, and that the ordinary levels stay as they were. The date
 * comes from the fixture's own field, so a test moves to another day by assigning it. A round runs
 * from the home button through the solved board to the level-end window and back home; the next
 * round can start only from there. Coins, the streak and the level number persist in the settings
 * store, so the rounds of one test build on each other.
 */
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/CoinsSystem.h"
#include "game/DailyButton.h"
#include "game/DailyChallenge.h"
#include "game/DailyRecord.h"
#include "game/LivesSystem.h"
#include "puzzle/IdiomManager.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/GameEndWindow.h"

using engine::Settings;

namespace {

// The daily board played from the home screen's button on the real main scene.
class DailyChallengeTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        // The date source goes in before the scene is built, so nothing started by the base SetUp
        // can read the real date. It reads the field at the time of the call, which lets a test
        // change the day while the scene is running.
        DailyChallenge::SetToday([this] { return today; });
        MainSceneFixture::SetUp();
        button = world.FindObjectOfType<DailyButton>();
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override {
        MainSceneFixture::TearDown();
        // Removed after the scene has gone: the source holds a pointer to this fixture and must
        // not be left behind for the next test.
        DailyChallenge::SetToday({});
    }

    int Coins() const { return main->coinsSystem->coins(); }
    // The state plaque, then the streak line when it shows: "已完成 连续2天".
    std::string ButtonState() const {
        const bool streak = button->streak->gameObject()->activeSelf();
        return button->state->text + (streak ? " " + button->streak->text : "");
    }
    GameEndWindow* EndWindow() {
        // Null both when no such window is shown and when the shown one is of another type, so
        // callers check it before use.
        return dynamic_cast<GameEndWindow*>(ShownWindow(WindowType::GameEndWindow));
    }

    // From the home screen through today's board to its level-end window; returns the
    // coins it paid.
    int PlayDaily() {
        const int before = Coins();
        // EXPECT is used here, not ASSERT, because a fatal assertion can only return from a void
        // function and this one returns the coins.
        EXPECT_TRUE(Click(button->button));
        EXPECT_TRUE(PuzzleOpen()) << Tip();
        EXPECT_EQ(screens->gameScene->Level->text, "每日一题");
        // The panels need 0.5 s of waiting and 0.8 s of sliding at the first opening, so 1.4 s is
        // just past the end of the slide.
        Wait(1.4);
        SolveLevel();
        GameEndWindow* end = EndWindow();
        EXPECT_NE(end, nullptr);
        if (end) {
            EXPECT_FALSE(end->Next->gameObject()->activeSelf()) << "no next level";
        }
        return Coins() - before;
    }
    void ReturnHome() {
        GameEndWindow* end = EndWindow();
        // A failed ASSERT leaves only this helper, not the calling test, which goes on from
        // whatever screen is open.
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(Click(end->Return));
        Wait(0.5);
        ASSERT_FALSE(PuzzleOpen());
    }

    DailyDate today{2026, 12, 23};
    DailyButton* button = nullptr;
};

TEST_F(DailyChallengeTest, PaysOnceADayAndLeavesTheLevelsAlone) {
    EXPECT_EQ(ButtonState(), "未完成");
    EXPECT_EQ(button->day->text, "23");
    EXPECT_TRUE(button->openMark->activeSelf());
    EXPECT_FALSE(button->doneMark->activeSelf());
    const int lives = Settings::GetInt("num_lives");
    const int level = main->levelId;

    // Payment is measured as the difference in balance, so it shows the coins really stored; the
    // window's "+50" is checked apart from it.
    EXPECT_EQ(PlayDaily(), DailyChallenge::kReward);
    EXPECT_EQ(EndWindow()->GoldRewardText->text, "+50");
    EXPECT_EQ(EndWindow()->Level->text, "每日一题 连续1天");
    EXPECT_EQ(main->levelId, level);
    EXPECT_EQ(Settings::GetInt(Main::LevelIdKey), level);
    EXPECT_EQ(Settings::GetInt("num_lives"), lives) << "the daily board costs no life";
    EXPECT_FALSE(Settings::HasKey("num_level_0"));
    EXPECT_EQ(ShownWindow(WindowType::UpgradeWindow), nullptr);
    ReturnHome();
    EXPECT_EQ(ButtonState(), "已完成 连续1天");
    EXPECT_FALSE(button->openMark->activeSelf());
    EXPECT_TRUE(button->doneMark->activeSelf());

    // The board again on the same day: played, not paid.
    EXPECT_EQ(PlayDaily(), 0);
    // The window still opens on an unpaid round, with a fixed text in place of the amount.
    EXPECT_EQ(EndWindow()->GoldRewardText->text, GameEndWindow::kDailyTakenText);
    ReturnHome();

    // The start button still plays the stored level, and pays it as before.
    ASSERT_TRUE(Click(home->start));
    EXPECT_EQ(screens->gameScene->Level->text, "第1关");
    Wait(1.4);
    const int before = Coins();
    SolveLevel();
    ASSERT_NE(EndWindow(), nullptr);
    EXPECT_TRUE(EndWindow()->Next->gameObject()->activeSelf());
    // A level pays by the number of its idioms, unlike the flat daily reward, so the expected sum
    // is taken from the level just solved.
    EXPECT_EQ(Coins() - before, Main::kCoinsPerIdiom * IdiomManager::Instance->GetWordsCount());
    EXPECT_EQ(main->levelId, level + 1);
}

TEST_F(DailyChallengeTest, StreakFollowsTheDaysAndASetBackDateEarnsNothing) {
    struct Step {
        int day;             // of December 2026
        const char* before;  // the button before playing
        int paid;
        const char* after;
    };
    // The rows run in order on one stored record. The 24th follows the 23rd, so the streak goes
    // from 1 to 2; on the 22nd and again on the 24th nothing is paid and 2 stays. On the 26th the
    // streak is already hidden before play, and the claim starts again at 1.
    const Step steps[] = {
        {23, "未完成", 50, "已完成 连续1天"},
        {24, "未完成 连续1天", 50, "已完成 连续2天"},
        {22, "已完成 连续2天", 0, "已完成 连续2天"},  // the date set back
        {24, "已完成 连续2天", 0, "已完成 连续2天"},
        {26, "未完成", 50, "已完成 连续1天"},  // the 25th was missed
    };
    for (const Step& s : steps) {
        today = {2026, 12, s.day};
        // Three frames, enough for the button on the home screen to take up the new date before
        // its text is read.
        Wait(0.05);
        EXPECT_EQ(ButtonState(), s.before) << s.day;
        EXPECT_EQ(PlayDaily(), s.paid) << s.day;
        ReturnHome();
        EXPECT_EQ(ButtonState(), s.after) << s.day;
    }
    // The day is stored as year, month and day digits in one int, so a later date is also a larger
    // number.
    EXPECT_EQ(Settings::GetInt(DailyRecord::kLastRewardedKey), 20261226);
    EXPECT_EQ(main->levelId, 0);
}

TEST_F(DailyChallengeTest, HomeRightAfterTheLastTilePaysTheDayNotTheLevel) {
    const int before = Coins();
    ASSERT_TRUE(Click(button->button));
    Wait(1.4);
    FillManager* fill = FillManager::Instance;
    // The bound ends the test if no tile fits the current blank, where the loop would otherwise
    // spin for ever.
    for (int guard = 0; !fill->CheckGameOver(); ++guard) {
        ASSERT_LT(guard, 100);
        for (FillGrid* t : fill->fillNodes)
            if (t->isUsed && t->gameObject()->activeInHierarchy() &&
                t->wordChar == fill->curSelectedGrids->wordChar) {
                ASSERT_TRUE(Click(t));
                // Stops after one tile, since the click can move the selection to another blank
                // and the rest of the tray would be compared with that one.
                break;
            }
        Wait(0.2);
    }
    // The coins are still flying: the level end has not been raised.
    ASSERT_TRUE(Click(screens->gameScene->Home));
    // Long enough for a delayed level end to arrive. It must neither open its window over the home
    // screen nor count the board as a level.
    Wait(5);
    EXPECT_EQ(ShownWindow(WindowType::GameEndWindow), nullptr);
    EXPECT_EQ(Coins() - before, DailyChallenge::kReward);
    EXPECT_EQ(main->levelId, 0);
    EXPECT_EQ(Settings::GetInt(Main::LevelIdKey), 0);
    EXPECT_EQ(ButtonState(), "已完成 连续1天");
}

TEST_F(DailyChallengeTest, LeavingTheBoardForHomeEndsDailyMode) {
    ASSERT_TRUE(Click(button->button));
    Wait(1.4);
    // A press on the home screen under a level being entered does not swap it.
    ASSERT_TRUE(Click(screens->gameScene->Home));
    ASSERT_TRUE(Click(home->start));
    ASSERT_TRUE(PuzzleOpen());
    // Calling Play directly skips the button; with a level open it has to refuse and leave the
    // mode and the level's title unchanged.
    EXPECT_FALSE(DailyChallenge::Instance()->Play());
    EXPECT_FALSE(DailyChallenge::Instance()->IsPlaying());
    EXPECT_EQ(screens->gameScene->Level->text, "第1关");
    ASSERT_TRUE(Click(screens->gameScene->Home));
    ASSERT_TRUE(Click(button->button));
    Wait(1.4);
    ASSERT_TRUE(Click(screens->gameScene->Home));
    Wait(0.5);
    EXPECT_FALSE(DailyChallenge::Instance()->IsPlaying());
    // Opening the board and leaving it unsolved does not use up the day.
    EXPECT_EQ(ButtonState(), "未完成");
    ASSERT_TRUE(Click(home->start));
    EXPECT_EQ(screens->gameScene->Level->text, "第1关");
}

}  // namespace
