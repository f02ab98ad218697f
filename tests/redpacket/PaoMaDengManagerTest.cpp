/*
 * Runs the marquee in a simulated world whose time moves only when a test advances it. Messages
 * turns a comma-separated name list into texts, and StartShowTips shows texts from the back of
 * tipsStack, each for about four seconds with a hidden gap after it. StopShowTips hides the frame
 * and leaves the remaining texts on the stack.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "redpacket/PaoMaDengManager.h"
#include "tests/LogCapture.h"

namespace {

class PaoMaDengManagerTest : public ::testing::Test {
protected:
    PaoMaDengManagerTest() {
        engine::World::SetCurrent(&world);
        tweens.Attach(world);
        engine::Random::Seed(7);
        auto* holder = world.CreateGameObject("Marquee");
        // Stays inactive until obj and tips are set, so that anything the marquee does on becoming
        // active finds them in place.
        holder->SetActive(false);
        marquee = holder->AddComponent<PaoMaDengManager>();
        marquee->obj = world.CreateGameObject("Frame", holder);
        marquee->tips =
            world.CreateGameObject("Tips", marquee->obj.Get())->AddComponent<engine::Text>();
        holder->SetActive(true);
        marquee->nameAsset.clear();  // each test brings its own messages
    }
    // Runs before the members are destroyed, so the current world never points at a dead one.
    ~PaoMaDengManagerTest() override { engine::World::SetCurrent(nullptr); }

    testsupport::LogCapture log{testsupport::LogCapture::Echo::Quiet};
    engine::World world;
    // Declared after the world it attaches to, and so destroyed before it.
    engine::Tweens tweens;
    PaoMaDengManager* marquee = nullptr;
};

TEST_F(PaoMaDengManagerTest, EveryNameButTheLastIsDecoratedAndAllAreKept) {
    auto messages = marquee->Messages("张*,李**,王*");
    // The order of the messages is not part of the check, so both sides are sorted.
    std::sort(messages.begin(), messages.end());
    std::vector<std::string> expected = {"用户张*提现100元成功", "用户李**提现100元成功", "王*"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(messages, expected);
    // A list ending in "," leaves an empty last entry.
    auto trailing = marquee->Messages("张*,");
    std::sort(trailing.begin(), trailing.end());
    EXPECT_EQ(trailing, (std::vector<std::string>{"", "用户张*提现100元成功"}));
}

TEST_F(PaoMaDengManagerTest, MessagesShowOneAtATimeUntilTheyRunOut) {
    marquee->tipsStack = {"用户乙提现30元成功", "用户甲提现30元成功"};
    marquee->StartShowTips();
    EXPECT_EQ(marquee->tips->text, "用户甲提现30元成功") << "the last pushed shows first";
    EXPECT_TRUE(marquee->obj->activeSelf());
    world.Advance(3.9f, 0.05f);
    EXPECT_TRUE(marquee->obj->activeSelf());
    // Now at 4.1 seconds, just past the end of the first message.
    world.Advance(0.2f, 0.05f);
    EXPECT_FALSE(marquee->obj->activeSelf()) << "hidden between messages";
    // At 6.4 seconds the gap is over and the second message is up.
    world.Advance(2.3f, 0.05f);
    EXPECT_EQ(marquee->tips->text, "用户乙提现30元成功");
    world.Advance(4.2f, 0.05f);
    EXPECT_FALSE(marquee->obj->activeSelf());
    EXPECT_FALSE(marquee->isShowPaMaDeng) << "stopped once the stack ran out";
}

TEST_F(PaoMaDengManagerTest, StartingTwiceBeforeAnyShowPushesNothingTheSecondTime) {
    marquee->nameAsset = "甲,乙,丙";
    marquee->StopShowTips();
    marquee->tipsStack = marquee->Messages(marquee->nameAsset);
    const auto queued = marquee->tipsStack;
    marquee->StartShowTips();
    // Three names give three messages: one is taken for showing and two stay.
    EXPECT_EQ(marquee->tipsStack.size(), queued.size() - 1) << "nothing new; one is on show";
}

TEST_F(PaoMaDengManagerTest, AStoppedTickerTakesNoMore) {
    marquee->tipsStack = {"a", "b"};
    marquee->StopShowTips();
    marquee->StartShowTips();  // nothing from an empty list; "b" shows
    EXPECT_EQ(marquee->tipsStack, (std::vector<std::string>{"a"}));
    marquee->StopShowTips();
    EXPECT_FALSE(marquee->obj->activeSelf());
    // Ten seconds outlast a message and its gap, so a ticker still running would have taken "a".
    world.Advance(10, 0.1f);
    EXPECT_EQ(marquee->tipsStack, (std::vector<std::string>{"a"}))
        << "a stopped ticker takes no more";
}

}  // namespace
