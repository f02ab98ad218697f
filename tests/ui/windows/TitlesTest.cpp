// The title ladder: rung and distance lookups, the elements' promotion and its store,
// the promotion window's two paths, and the titles window's rows.
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/LogCapture.h"
#include "tests/ui/windows/TitlesFixture.h"
#include "ui/UIScrollControl.h"
#include "ui/windows/CongratulationsWindow.h"
#include "ui/windows/FameItem.h"
#include "ui/windows/FameWindow.h"
#include "ui/windows/Upgrade.h"
#include "ui/windows/UpgradeWindow.h"

using engine::Settings;

namespace {

// Adds two helpers to the shared fixture. The tests drive the ladder through stored settings and
// the level counter instead of playing many levels.
class TitlesTest : public titles_test::TitlesFixture {
protected:
    // A picture of `part` outside the screens, set up like the home screen's.
    Upgrade* MakeElement(const std::string& part) {
        engine::GameObject* go = world.CreateGameObject("Probe_" + part);
        auto* upgrade = go->AddComponent<Upgrade>();
        upgrade->image = go->AddComponent<engine::Image>();
        upgrade->name = part;
        // Init runs after image and name are set, because the tests expect the picture for the
        // rung stored under that name as soon as this returns.
        upgrade->Init();
        return upgrade;
    }
    // Counts the direct children named Effect_Steam. The tests use the number as a record of how
    // often the promotion effect was started on an element.
    static int Steam(const Upgrade* u) {
        int n = 0;
        for (const engine::GameObject* child : u->gameObject()->children())
            n += child->name == "Effect_Steam";
        return n;
    }
};

// The lookups take different inputs: one a number of completed levels, the other the level now
// being played.
TEST_F(TitlesTest, RungAndDistanceLookups) {
    struct Rung {
        int completed, rung;
    };
    // Values on both sides of each threshold: 9 and 10 around the second rung, 29 and 30 around
    // the third. 500 shows that the top rung has no upper limit.
    for (const Rung& c : {Rung{9, 0}, Rung{10, 1}, Rung{29, 1}, Rung{30, 2}, Rung{500, 2}})
        EXPECT_EQ(titles->GetCurLevelId(c.completed), c.rung) << c.completed;
    struct Differ {
        int current, left;
    };
    // From level 2 on, the expected value is the next threshold minus the current level plus one,
    // because the current level still has to be finished: 10 - 2 + 1 = 9 and 30 - 11 + 1 = 20.
    // Level 31 is past the last threshold, so the answer is -1.
    for (const Differ& c :
         {Differ{1, 1}, Differ{2, 9}, Differ{10, 1}, Differ{11, 20}, Differ{30, 1}, Differ{31, -1}})
        EXPECT_EQ(titles->GetDiffer(c.current), c.left) << c.current;

    // Below the first rung there is no title, not the top one.
    SetLadder({5, 10});
    EXPECT_EQ(titles->GetCurLevelId(4), -1);
    EXPECT_EQ(titles->GetCurLevelId(5), 0);
    // With an empty ladder both lookups must answer -1 rather than index into nothing.
    SetLadder({});
    EXPECT_EQ(titles->GetCurLevelId(7), -1);
    EXPECT_EQ(titles->GetDiffer(7), -1);
}

TEST_F(TitlesTest, PicturesPastEitherEndOfTheListAreClamped) {
    const auto& heads = titles->GetUpgradeSprites(UpgradeManager::kHead);
    // The list has valid indexes 0 to 2, so 7 falls back to 2 and -2 to 0. An unknown part has no
    // list to clamp into and gives null.
    EXPECT_EQ(titles->GetUpgradeSprite(UpgradeManager::kHead, 7), heads[2]);
    EXPECT_EQ(titles->GetUpgradeSprite(UpgradeManager::kHead, -2), heads[0]);
    EXPECT_EQ(titles->GetUpgradeSprite("no_such_part", 0), nullptr);

    // A damaged stored rung shows the nearest picture.
    Settings::SetInt(Upgrade::GradeKey(UpgradeManager::kBody), 99);
    EXPECT_EQ(MakeElement(UpgradeManager::kBody)->image->sprite, titles->character_body[2]);
    Settings::SetInt(Upgrade::GradeKey(UpgradeManager::kFame), -3);
    EXPECT_EQ(MakeElement(UpgradeManager::kFame)->image->sprite, titles->fame[0]);
}

// The element starts at rung 0 and the level count goes straight to 35, so the middle rung at 10
// is skipped.
TEST_F(TitlesTest, AnElementJumpsStraightToItsRungOnceAndStopsAtTheLastPicture) {
    Upgrade* head = MakeElement(UpgradeManager::kHead);
    EXPECT_EQ(head->gradeId, 0);
    // Nine completed levels still mean rung 0, where the element already is; 35 mean rung 2, so a
    // promotion is due.
    EXPECT_FALSE(head->CheckUpgradeHandler(9));
    EXPECT_TRUE(head->CheckUpgradeHandler(35));

    main->levelId = 35;
    main->Upgrade();
    EXPECT_EQ(head->gradeId, 2);
    EXPECT_EQ(Settings::GetInt(Upgrade::GradeKey(UpgradeManager::kHead)), 2);
    EXPECT_EQ(head->image->sprite, titles->character_head[2]);
    EXPECT_FLOAT_EQ(head->image->transform().sizeDelta.x, 102);  // native size
    // One effect for a jump of two rungs: the promotion is a single step, not one per rung.
    EXPECT_EQ(Steam(head), 1);

    // A longer ladder than the pictures: no further promotion, no effect.
    SetLadder({0, 10, 30, 40});
    main->levelId = 45;
    // The check still says yes, since 45 lies on a fourth rung, but there are three pictures. The
    // limit shows in what Upgrade does: rung and effect count stay as they were.
    EXPECT_TRUE(head->CheckUpgradeHandler(45));
    main->Upgrade();
    EXPECT_EQ(head->gradeId, 2);
    EXPECT_EQ(Steam(head), 1);
}

TEST_F(TitlesTest, ThePromotionWindowConfirmsHomeAndThePromotionSurvivesARestart) {
    // Moves the second rung down to one completed level, so that solving a single level is enough
    // to trigger the promotion.
    SetLadder({0, 1, 30});
    EnterLevel();
    SolveLevel();  // the level end advances to one completed level: rung 1 is due
    // A null or different window makes the cast null, and the ASSERT then ends the test before the
    // pointer is used.
    auto* promotion = dynamic_cast<UpgradeWindow*>(ShownWindow(WindowType::UpgradeWindow));
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(promotion->Character_head->sprite, titles->character_head[1]);
    EXPECT_EQ(promotion->FameText->text, "t2");
    Wait(0.6);
    ASSERT_TRUE(Click(promotion->ConfirmBtn));
    Wait(0.5);
    // Confirming closes the puzzle and both windows, and home shows the upgrade button in place of
    // the progress display. The stored rung stays 0 until that button is used.
    EXPECT_FALSE(PuzzleOpen());
    EXPECT_EQ(ShownWindow(WindowType::GameEndWindow), nullptr);
    EXPECT_EQ(ShownWindow(WindowType::UpgradeWindow), nullptr);
    EXPECT_TRUE(home->Upgrade->gameObject()->activeSelf());
    EXPECT_FALSE(home->UpgradeProgress->gameObject()->activeSelf());
    EXPECT_EQ(Settings::GetInt(Upgrade::GradeKey(UpgradeManager::kHead)), 0);  // not yet

    // This click carries out the promotion. The long wait lets the congratulations window appear
    // before it is looked up.
    ASSERT_TRUE(Click(home->Upgrade));
    Wait(3.0);
    auto* party =
        dynamic_cast<CongratulationsWindow*>(ShownWindow(WindowType::CongratulationsWindow));
    ASSERT_NE(party, nullptr);
    ASSERT_TRUE(Click(party->ConfirmBtn));
    // Each part keeps its rung under its own key, so all three have to be checked.
    for (const char* part : {UpgradeManager::kHead, UpgradeManager::kBody, UpgradeManager::kFame})
        EXPECT_EQ(Settings::GetInt(Upgrade::GradeKey(part)), 1) << part;

    // Loading the main scene again stands in for a restart: the elements have to take their rung
    // from the settings.
    ASSERT_TRUE(engine::Scenes::Load(app::kMainScene));
    Wait(0.1);
    ASSERT_NE(UpgradeManager::Instance(), nullptr);
    // The size is asserted first because the loop below would pass without checking anything on an
    // empty list.
    ASSERT_EQ(UpgradeManager::Instance()->upgrades.size(), 3u);
    for (const Upgrade* u : UpgradeManager::Instance()->upgrades)
        EXPECT_EQ(u->gradeId, 1) << u->name;
}

TEST_F(TitlesTest, ClosingThePromotionWindowLeavesThePromotionReadyAtHome) {
    // Sets the counter to the second threshold and calls the check directly, so no level has to be
    // played to open the window.
    main->levelId = 10;
    main->CheckUpgrade();
    Wait(0.6);
    auto* promotion = dynamic_cast<UpgradeWindow*>(ShownWindow(WindowType::UpgradeWindow));
    ASSERT_NE(promotion, nullptr);
    ASSERT_TRUE(Click(promotion->CloseBtn));
    Wait(0.3);
    EXPECT_EQ(ShownWindow(WindowType::UpgradeWindow), nullptr);
    EXPECT_TRUE(home->Upgrade->gameObject()->activeSelf());
    // Closing must not store the promotion, or home would offer a step that has already been
    // taken.
    EXPECT_EQ(Settings::GetInt(Upgrade::GradeKey(UpgradeManager::kHead)), 0);
}

TEST_F(TitlesTest, TitlesWindowRowsForTheStoredRung) {
    // Created before the first window opens, so that messages logged while opening are captured
    // for the checks below.
    testsupport::LogCapture log;
    // Fetches the FameItem of the k-th row, counted from 0, so row 1 is the title t2.
    auto row = [](FameWindow* w, int k) {
        return w->shopSv->all_child_list[static_cast<size_t>(k)].go->GetComponent<FameItem>();
    };
    // No stored rung: the first title is the next one, nothing scrolls.
    auto* w = dynamic_cast<FameWindow*>(OpenWindow(WindowType::FameWindow));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->shopSv->all_child_list.size(), 3u);
    EXPECT_EQ(w->gradeId, 1);
    // The colour in the markup tells a row's state: 945E0E for the next title, FFFFFF for one
    // further up, and DCA34E, seen below, for one already reached.
    EXPECT_EQ(row(w, 0)->fame->text, "<color=#945E0E>t1</color>");
    EXPECT_EQ(row(w, 0)->fameUnlockLevelId->text, "");                 // its level is 0
    EXPECT_EQ(row(w, 0)->state->sprite, row(w, 0)->stateSprites2[1]);  // odd id
    EXPECT_EQ(row(w, 1)->fame->text, "<color=#FFFFFF>t2</color>");
    EXPECT_EQ(row(w, 1)->fameUnlockLevelId->text, "<color=#FFFFFF>完成第10关</color>");
    EXPECT_EQ(row(w, 1)->state->sprite, row(w, 1)->stateSprites[2]);
    EXPECT_EQ(row(w, 1)->badge->sprite, titles->fame[1]);
    EXPECT_FALSE(log.Has("执行了"));

    // Rung 1 stored: the first title reached, the second next.
    UIManager::Instance()->HideWindow(WindowType::FameWindow);
    // The rung is changed while the window is hidden, and the rows are expected to follow the
    // stored value when it opens again.
    Settings::SetInt(Upgrade::GradeKey(UpgradeManager::kHead), 1);
    w = dynamic_cast<FameWindow*>(OpenWindow(WindowType::FameWindow));
    EXPECT_EQ(row(w, 0)->fame->text, "<color=#DCA34E>t1</color>");
    EXPECT_EQ(row(w, 0)->sign->sprite, row(w, 0)->signSprites[0]);
    EXPECT_EQ(row(w, 1)->fame->text, "<color=#945E0E>t2</color>");
    EXPECT_EQ(row(w, 1)->fameUnlockLevelId->text, "<color=#945E0E>完成第10关</color>");

    // The top rung: every row reached.
    UIManager::Instance()->HideWindow(WindowType::FameWindow);
    Settings::SetInt(Upgrade::GradeKey(UpgradeManager::kHead), 2);
    w = dynamic_cast<FameWindow*>(OpenWindow(WindowType::FameWindow));
    for (int k = 0; k < 3; ++k) {
        // Reached rows carry no level requirement, and they show the same sign picture that row 0
        // had at rung 1.
        EXPECT_EQ(row(w, k)->fameUnlockLevelId->text, "");
        EXPECT_EQ(row(w, k)->sign->sprite, row(w, k)->signSprites[0]);
    }
    EXPECT_TRUE(log.Has("顶头3"));
}

}  // namespace
