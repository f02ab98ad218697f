// Screenshots of the daily board: the home button before and after, the board in play
// and its level-end window, on the real packed content (kept in the build folder's
// screenshots/ for people to look at).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/DailyButton.h"
#include "game/DailyChallenge.h"
#include "game/HomeScene.h"
#include "game/LoginScene.h"
#include "game/Main.h"
#include "game/SceneManager.h"
#include "puzzle/FillGrid.h"
#include "puzzle/FillManager.h"
#include "puzzle/Grid.h"
#include "tests/app/ScreenTestSupport.h"
#include "ui/UIManager.h"
#include "ui/windows/GameEndWindow.h"

namespace fs = std::filesystem;

namespace {

// The build passes this path in as a macro. The packed content is read from beneath it and the
// pictures are written there.
const fs::path kBuild = IDIOM_BINARY_DIR;
const fs::path kContent = kBuild / "content";

// Runs the whole game without a window on a throwaway data folder. The test is a list of steps,
// each with a condition to wait for and an action to perform.
class DailyScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without packed content the test is skipped, not failed. dir_ is still empty then, which
        // is why TearDown checks it before deleting.
        if (!fs::exists(kContent / "idioms.json")) GTEST_SKIP() << "no packed content";
        // The process id keeps parallel runs apart. Clearing the folder first matters as ids get
        // reused: old data could show the daily board as already done.
        dir_ = fs::temp_directory_path() / ("daily-screens-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(shots_);
        CommandLine options;
        options.headless = true;
        options.content = kContent.string();
        options.data = (dir_ / "data").string();
        options.screenshot = (dir_ / "boot.png").string();
        options.frames = 1000000;  // the steps end the run
        options.seed = 3;
        // Here a value returned by Start means that the run ended early, so the test stops and
        // prints the error stream.
        ASSERT_FALSE(session_.Start(options, (kBuild / "idiom").string(), out_, err_))
            << err_.str();
    }
    void TearDown() override {
        // The session ends before its data folder is deleted. The pictures are kept elsewhere and
        // survive.
        session_.Finish();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    using Step = screen_test::ScreenTour::Step;
    static bool Always() { return true; }
    static void Click(engine::Component* c) { screen_test::Click(c); }
    DailyButton* Daily() { return session_.world().FindObjectOfType<DailyButton>(); }
    static GameEndWindow* EndWindow() {
        UIManager* ui = UIManager::Instance();
        auto* w =
            ui ? dynamic_cast<GameEndWindow*>(ui->GetWindow(WindowType::GameEndWindow)) : nullptr;
        // The window object can exist while hidden, so only an active one is returned.
        return w && w->gameObject()->activeInHierarchy() ? w : nullptr;
    }
    static bool PuzzleOpen() {
        // SceneManager::Instance() is used without a null check, unlike UIManager above, so ask
        // only once the scene manager exists.
        auto& screen = SceneManager::Instance()->puzzleScreen;
        return screen && screen->activeInHierarchy();
    }
    static bool HomeShown() {
        auto& screen = SceneManager::Instance()->homeScreen;
        // An active home screen is not enough, since the board or the end window may be up at the
        // same time.
        return screen && screen->activeInHierarchy() && !PuzzleOpen() && !EndWindow();
    }

    // The right tile into the current blank, as the player taps it.
    static void TapRightTile() {
        FillManager* fill = FillManager::Instance;
        // With the board finished or no blank selected there is nothing to tap, so surplus calls
        // do no harm.
        if (!fill || fill->CheckGameOver() || !fill->curSelectedGrids) return;
        // Tiles are matched by character, not by position. The first fitting one is tapped and the
        // loop ends, giving one tap per call.
        for (FillGrid* t : fill->fillNodes)
            if (t->isUsed && t->gameObject()->activeInHierarchy() &&
                t->wordChar == fill->curSelectedGrids->wordChar) {
                Click(t);
                return;
            }
    }

    fs::path dir_;
    fs::path shots_ = kBuild / "screenshots";
    app::GameSession session_;
    std::ostringstream out_, err_;
    // Takes session_ and shots_ in its initialiser, so it must stay declared after them.
    screen_test::ScreenTour tour_{session_, shots_};
};

TEST_F(DailyScreensTest, HomeButtonBeforeAndAfterAndTheBoardInPlay) {
    // The order of the checks matters: the home screen is asked about only when Main and the daily
    // button are there.
    std::vector<Step> steps = screen_test::StepsToHome(
        session_, [&] { return Main::instance && Daily() && HomeShown(); });
    steps.insert(steps.end(), {
        {Always, 20,
         [&] {
             EXPECT_EQ(Daily()->state->text, DailyButton::kOpenText);
             tour_.Shoot("daily_home_open");
             Click(Daily()->button);
         }},
        {[&] { return PuzzleOpen(); }, 90, [&] { tour_.Shoot("daily_board"); }},
    });
    // One tap per blank; the board has at most a few dozen.
    for (int k = 0; k < 40; ++k)
        steps.push_back({[] {
                             // Finished boards pass this condition too. With fewer than 40 blanks
                             // the remaining steps run through without a tap instead of waiting
                             // for a selection that never comes.
                             FillManager* fill = FillManager::Instance;
                             return fill && (fill->CheckGameOver() || fill->curSelectedGrids);
                         },
                         12, [] { TapRightTile(); }});
    // The daily board must not move the player on in the normal levels, so the level id is still 0
    // at the end.
    const int levelBefore = 0;
    steps.push_back({[] { return EndWindow() != nullptr; }, 90,
                     [&] {
                         tour_.Shoot("daily_end");
                         EXPECT_EQ(EndWindow()->GoldRewardText->text,
                                   "+" + std::to_string(DailyChallenge::kReward));
                         // Leaving through the window's own button is what brings the home screen
                         // back for the next step.
                         Click(EndWindow()->Return);
                     }});
    steps.push_back({[] { return HomeShown(); }, 30,
                     [&] {
                         tour_.Shoot("daily_home_done");
                         EXPECT_EQ(Daily()->state->text, DailyButton::kDoneText);
                         // One day in a row, because the data folder started out empty.
                         EXPECT_EQ(Daily()->streak->text, "连续1天");
                         EXPECT_EQ(Main::instance->levelId, levelBefore);
                     }});
    tour_.Run(steps, 8000);
    // The four are daily_home_open, daily_board, daily_end and daily_home_done. A step that shoots
    // another picture must raise this number.
    tour_.ExpectPictures(4);
    // Two equal pictures would mean that the screen did not visibly change between steps, even
    // though the object states passed their checks.
    tour_.ExpectAllDifferent();
}

}  // namespace
