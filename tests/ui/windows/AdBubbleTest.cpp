// The ad bubble: its level count, where it comes out and how it drifts, and its
// reward window's amounts, grants and tips.
#include <gtest/gtest.h>

#include "ad/PuzzleADManager.h"

#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CoinsSystem.h"
#include "game/LivesSystem.h"
#include "tests/LogCapture.h"
#include "tests/game/MainSceneFixture.h"
#include "ui/windows/ADBubble.h"
#include "ui/windows/ADBubbleManager.h"
#include "ui/windows/AdBubbleWindow.h"

namespace {

// Each test starts inside a level with the scene's own bubble manager, then drives ShowBubble,
// Move and the window directly. data is a member, so the address handed to OpenWindow stays valid
// for the whole test.
class AdBubbleTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterLevel();  // the bubble lives on the level screen
        bubbles = ADBubbleManager::Instance();
        ASSERT_NE(bubbles, nullptr);
    }
    // Both conditions must hold: the manager is moving the bubble and its object is active.
    bool Out() const { return bubbles->startMove && bubbles->adBubble->gameObject()->activeSelf(); }
    // Gives null when the opened window is not an AdBubbleWindow, so callers that might fail
    // assert on the result first.
    AdBubbleWindow* Open(AdBubbleType type) {
        data = AdBubbleWindowData(type);
        return dynamic_cast<AdBubbleWindow*>(OpenWindow(WindowType::AdBubbleWindow, &data));
    }
    int Coins() const { return main->coinsSystem->coins(); }

    ADBubbleManager* bubbles = nullptr;
    AdBubbleWindowData data;
};

// The first two calls only count and the third brings the bubble out. Taking it resets times to 0,
// so the next call makes it 1.
TEST_F(AdBubbleTest, ComesOutOnTheThirdCountedLevelAndCountsAgainOnceTaken) {
    bubbles->ShowBubble();
    bubbles->ShowBubble();
    EXPECT_FALSE(Out());
    bubbles->ShowBubble();
    ASSERT_TRUE(Out());
    bool atAnchor = false;
    // No frame has run since the bubble came out, so its position can still be compared exactly
    // with the anchors.
    for (engine::GameObject* p : bubbles->poss)
        atAnchor |= p->transform().localPosition == bubbles->adBubble->transform().localPosition;
    EXPECT_TRUE(atAnchor);
    bubbles->ShowBubble();  // not counted while out
    EXPECT_EQ(bubbles->times, 3);

    // Read before the click, to compare the window with the bubble that was actually taken.
    const AdBubbleType type = bubbles->adBubble->type;
    ASSERT_TRUE(Click(bubbles->adBubble));
    EXPECT_FALSE(Out());
    EXPECT_EQ(bubbles->times, 0);
    auto* w = dynamic_cast<AdBubbleWindow*>(ShownWindow(WindowType::AdBubbleWindow));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->type, type);
    bubbles->ShowBubble();
    EXPECT_EQ(bubbles->times, 1);
}

TEST_F(AdBubbleTest, DriftsAtTheSetSpeedAndTurnsInsteadOfLeavingTheArea) {
    for (int i = 0; i < 3; ++i) bubbles->ShowBubble();
    engine::RectTransform& t = bubbles->adBubble->transform();
    t.localPosition = {0, 0, 0};
    // The direction is three units long, yet the step is 1000 x 0.01 = 10 and not 30: its length
    // does not scale the speed.
    bubbles->dir = {0, 3, 0};
    bubbles->Move(0.01f);
    EXPECT_NEAR(t.localPosition.y, 10, 1e-3);  // 100 x 10 units per second

    // One unit inside the right edge, a step of 10 would end at xmax + 9, so Move must drop the
    // step and pick a new direction.
    t.localPosition = {bubbles->xmax - 1, 0, 0};
    bubbles->dir = {1, 0, 0};
    bubbles->Move(0.01f);
    EXPECT_FLOAT_EQ(t.localPosition.x, bubbles->xmax - 1);  // stays put this frame
    EXPECT_NE(bubbles->dir.y, 0);                           // and turns: y is 2..10 either way

    // Left to itself it never leaves the area.
    for (int frame = 0; frame < 600; ++frame) {
        // Checked after every one of the 600 frames (10 s), so even a one-frame excursion fails.
        Wait(1.0f / 60);
        ASSERT_GE(t.localPosition.x, bubbles->xmin);
        ASSERT_LE(t.localPosition.x, bubbles->xmax);
        ASSERT_GE(t.localPosition.y, bubbles->ymin);
        ASSERT_LE(t.localPosition.y, bubbles->ymax);
    }
}

TEST_F(AdBubbleTest, AnAreaWithoutFourAnchorsShowsNoBubbleAndSaysSoOnce) {
    testsupport::LogCapture log;
    engine::GameObject* area = world.CreateGameObject("Area");
    auto* broken = area->AddComponent<ADBubbleManager>();
    // Borrowing the scene's bubble leaves the anchor count as the thing that is short.
    broken->adBubble = bubbles->adBubble;
    for (int i = 0; i < 3; ++i) broken->poss.push_back(world.CreateGameObject("P", area));
    broken->Init();
    // The second Init and five ShowBubble calls, more than the three that normally bring a bubble
    // out, must not repeat the message.
    broken->Init();
    for (int i = 0; i < 5; ++i) broken->ShowBubble();
    EXPECT_FALSE(broken->startMove);
    EXPECT_EQ(log.CountOf("Ad bubble: the drift area needs four anchor points, 3 given; no "
                          "bubble is shown"),
              1);
}

TEST_F(AdBubbleTest, RewardsAreRolledInTheirRangesAndShownInTheTitle) {
    std::set<int> gold, lives;
    // Odd rounds open lives and even rounds gold, 60 each. With even rolls, missing one of the six
    // gold amounts has a chance of about 1 in 10,000.
    for (int i = 0; i < 120; ++i) {
        AdBubbleWindow* w = Open(i % 2 ? AdBubbleType::lives : AdBubbleType::gold);
        ASSERT_NE(w, nullptr);
        (i % 2 ? lives : gold).insert(w->reward);
        if (i < 2) {
            EXPECT_EQ(w->rewardTitle->text,
                      "恭喜获得" + std::to_string(w->reward) + (i % 2 ? "体力" : "金币"));
        }
    }
    // Comparing whole sets checks both that no roll leaves the range and that both ends are
    // reached.
    EXPECT_EQ(gold, (std::set<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(lives, (std::set<int>{1, 2, 3}));
}

TEST_F(AdBubbleTest, TakingGrantsTheAmountAndAWatchedVideoTwice) {
    AdBubbleWindow* w = Open(AdBubbleType::gold);
    // Overwrites the random roll so the expected grants are fixed: 7 when taken, 14 for the video.
    w->reward = 7;
    int coins = Coins();
    ASSERT_TRUE(Click(w->CloseBtn));
    EXPECT_EQ(Coins(), coins + 7);
    EXPECT_EQ(Tip(), "金币+7");
    Wait(0.5);
    EXPECT_EQ(ShownWindow(WindowType::AdBubbleWindow), nullptr);
    Wait(2);

    // No video ready: told so, the window stays; the video's reward pays 2 x.
    w = Open(AdBubbleType::gold);
    w->reward = 7;
    coins = Coins();
    ASSERT_TRUE(Click(w->AdBtn));
    EXPECT_EQ(Tip(), PuzzleADManager::kNotReadyTip);
    EXPECT_EQ(PuzzleADManager::Instance()->failedShowCount, 1);
    EXPECT_NE(ShownWindow(WindowType::AdBubbleWindow), nullptr);
    Wait(2);
    // Stands in for a finished video by reporting it with the number of the current opening, which
    // OnVideoReward checks.
    w->OnVideoReward(w->opening());
    EXPECT_EQ(Coins(), coins + 14);
}

TEST_F(AdBubbleTest, LivesReachingTheCapAreCappedWithTheirOwnTip) {
    struct Case {
        int removed, reward;
        int lives;
        std::string tip;
    };
    // Lives start full (20).
    const Case cases[] = {{0, 2, 20, "体力已满"}, {2, 3, 20, "体力已满"}, {5, 3, 18, "体力+3"}};
    // 20 + 2 and 18 + 3 pass the cap and are cut to 20 with the full tip; 15 + 3 = 18 stays below
    // it and the tip names the amount.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        LivesSystem* lives = main->livesSystem;
        lives->AddLife(20);  // back to the cap
        for (int i = 0; i < c.removed; ++i) lives->RemoveLife();
        Wait(2);
        AdBubbleWindow* w = Open(AdBubbleType::lives);
        w->reward = c.reward;
        ASSERT_TRUE(Click(w->CloseBtn));
        EXPECT_EQ(lives->lives(), c.lives);
        EXPECT_EQ(Tip(), c.tip);
        Wait(0.5);
    }
}

TEST_F(AdBubbleTest, OneRewardPerOpeningWhateverTheVideoReports) {
    AdBubbleWindow* w = Open(AdBubbleType::gold);
    // Kept so that reports can later be sent under this opening's number, after it has been paid
    // or replaced.
    const int first = w->opening();
    const int coins = Coins();
    const int reward = w->reward;
    ASSERT_TRUE(Click(w->CloseBtn));
    w->OnVideoReward(first);  // a late report after taking
    EXPECT_EQ(Coins(), coins + reward);

    Wait(2);
    w = Open(AdBubbleType::gold);
    w->OnVideoReward(first);  // a report from the opening before
    EXPECT_EQ(Coins(), coins + reward);
    w->OnVideoReward(w->opening());
    w->OnVideoReward(w->opening());  // reported twice
    // Across both openings this is one plain reward from the first and one doubled reward from the
    // second.
    EXPECT_EQ(Coins(), coins + reward + 2 * w->reward);
}

}  // namespace
