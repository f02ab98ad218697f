/*
 * Checks the combo counter: hits that follow each other in time add up, and a pause closes the
 * combo and resets the count. ShowHit is the sole entry point; after it, stepped frames shrink the
 * time bar, run the pulses and finally close the panel. The counting must also work with no panel
 * attached.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/HitManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

class HitManagerTest : public ::testing::Test, public game_test::WorldFixture {
protected:
    HitManagerTest() {
        auto* root = world.CreateGameObject("Hit");
        hits = root->AddComponent<HitManager>();
        hits->hit = world.CreateGameObject("Panel", root);
        hits->hitTimes = world.CreateGameObject("Count", hits->hit)->AddComponent<engine::Text>();
        hits->hitWaitTime = world.CreateGameObject("Bar", hits->hit);
        hits->hit_1 = world.CreateGameObject("Hit1", hits->hit);
        hits->hit_2 = world.CreateGameObject("Hit2", hits->hit);
        hits->hit_3 = world.CreateGameObject("Hit3", hits->hit);
        // Starts hidden, so that the panel being active later proves ShowHit opened it.
        hits->hit->SetActive(false);
    }
    HitManager* hits = nullptr;
};

TEST_F(HitManagerTest, QuickSuccessionCountsAndTheComboClosesAfterItsTime) {
    hits->ShowHit();
    EXPECT_TRUE(hits->hit->activeSelf());
    EXPECT_EQ(hits->hitTimes->text, "1");

    Wait(2.0);
    // This hit restarts the time: the combo would have closed within the next second, yet it is
    // still open 2.7 s later.
    hits->ShowHit();
    EXPECT_EQ(hits->hitNum, 2);
    EXPECT_EQ(hits->hitTimes->text, "2");

    Wait(1.5);
    // The bar's width is the share of 3 s still left, here 1.5 / 3 = 0.5. The combo closes a
    // little before the bar would reach zero, between 2.7 and 2.85 s.
    EXPECT_NEAR(hits->hitWaitTime->transform().localScale.x, 1.5f / 3, 0.02f);
    Wait(1.2);  // 2.7 s since the last hit: still open
    EXPECT_TRUE(hits->startHit);
    Wait(0.15);  // 2.85 s: closed
    EXPECT_FALSE(hits->startHit);
    EXPECT_EQ(hits->hitNum, 0);
    EXPECT_FALSE(hits->hit->activeSelf());
    EXPECT_TRUE(hits->hitTimes->text.empty());

    hits->ShowHit();  // a new combo starts from one
    EXPECT_EQ(hits->hitTimes->text, "1");
}

TEST_F(HitManagerTest, PulsesSettleAtRest) {
    hits->ShowHit();
    // Caught in mid-pulse: hit_3 is still larger than its resting size and hit_1 still smaller.
    // Both must end at exactly 1, or repeated hits could leave them the wrong size.
    Wait(0.1);
    EXPECT_GT(hits->hit_3->transform().localScale.x, 1.05f);
    EXPECT_GT(hits->hit_1->transform().localScale.x, 0.1f);
    EXPECT_LT(hits->hit_1->transform().localScale.x, 0.95f);
    Wait(0.5);
    EXPECT_FLOAT_EQ(hits->hit_1->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(hits->hit_3->transform().localScale.x, 1.0f);
}

TEST_F(HitManagerTest, CountsWithoutAPanel) {
    hits->hit = nullptr;
    hits->hitTimes = nullptr;
    // With all references null, the count and its timeout must not depend on anything drawn.
    hits->hitWaitTime = hits->hit_1 = hits->hit_2 = hits->hit_3 = nullptr;
    hits->ShowHit();
    hits->ShowHit();
    EXPECT_EQ(hits->hitNum, 2);
    Wait(3.0);
    EXPECT_EQ(hits->hitNum, 0);
}

}  // namespace
