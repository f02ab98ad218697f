/*
 * Advances a particle burst through world time and checks its live particle count and playing
 * state, for emission all at once, emission spread over time, and looping.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ParticleBurst.h"

namespace engine::test {

TEST_F(UiWorld, BurstEmitsAndEndsAfterTheLongestLifetime) {
    GameObject* go = world.CreateGameObject("burst", canvasObject);
    // Kept inactive while the fields are set, because activation starts the burst and would emit
    // with the default values.
    go->SetActive(false);
    auto* burst = go->AddComponent<ParticleBurst>();
    burst->count = 10;
    burst->lifetimeMin = 0.4f;
    burst->lifetimeMax = 0.4f;
    go->SetActive(true);  // plays on enable
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->aliveCount(), 10u);
    // At 0.35 s the 0.4 s particles still live; at 0.45 s all have expired.
    world.Advance(0.35f);
    EXPECT_TRUE(burst->isPlaying());
    world.Advance(0.1f);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->aliveCount(), 0u);

    burst->Play();
    burst->Stop();
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(UiWorld, SpreadEmissionAndLoopingKeepPlaying) {
    GameObject* go = world.CreateGameObject("steam", canvasObject);
    auto* burst = go->AddComponent<ParticleBurst>();
    burst->playOnEnable = false;
    burst->count = 6;
    burst->emitDuration = 0.6f;
    burst->lifetimeMin = burst->lifetimeMax = 2;
    burst->Play();
    EXPECT_EQ(burst->aliveCount(), 0u);
    // Six particles over 0.6 s is one each 0.1 s, so about half are out. With a 2 s lifetime none
    // has died by 0.7 s.
    world.Advance(0.3f);
    EXPECT_GE(burst->aliveCount(), 3u);
    EXPECT_LT(burst->aliveCount(), 6u);
    world.Advance(0.4f);
    EXPECT_EQ(burst->aliveCount(), 6u);

    burst->loop = true;
    burst->duration = 0.5f;
    burst->lifetimeMin = burst->lifetimeMax = 0.2f;
    burst->Play();
    // One pass would be long over by now, so only looping can keep it playing.
    world.Advance(3);
    EXPECT_TRUE(burst->isPlaying());
}

}  // namespace engine::test
