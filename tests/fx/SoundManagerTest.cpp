/*
 * Plays named clips through a sound manager whose players come from an object pool, and checks
 * when a player goes back, is reused or is cut off. The fixture puts pool and manager on one
 * object, gives them a player factory and three clips of known length, and runs a frame before it
 * zeroes the clocks. The recording back end tells what was started and stopped, while the pool's
 * children and counts tell which players are out.
 */
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/core/GameObject.h"
#include "fx/SoundManager.h"

namespace {

class SoundManagerTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        engine::GameObject* object = world.CreateGameObject("Sound");
        pool = object->AddComponent<ObjectPool>();
        pool->objectTemplate = &SoundManager::MakePlayer;
        sound = object->AddComponent<SoundManager>();
        sound->sounds = {Clip("ture", 0.5f), Clip("false", 0.3f), Clip("ReceiveGold", 1.0f)};
        Run(0.01f);
        // RunTo measures this clock, so it starts at zero to let the tests name absolute times.
        world.time().realtimeSinceStartup = 0;
        world.time().unscaledTime = 0;
    }
    void RunTo(double t) {
        while (world.time().realtimeSinceStartup < t - 1e-6) world.Step(0.01f);
    }
    // Lists the players that are out with this clip, whether or not it still sounds: one whose
    // clip is over but whose return is not yet due is included.
    std::vector<SoundFx*> Playing(const std::string& clip) {
        std::vector<SoundFx*> out;
        for (SoundFx* fx : pool->gameObject()->GetComponentsInChildren<SoundFx>())
            if (fx->audioSource->clip && fx->audioSource->clip->name() == clip) out.push_back(fx);
        return out;
    }

    ObjectPool* pool = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, PlayerGoesBackToThePoolAfterTheClipAndATenth) {
    sound->PlaySound("ture", false);
    EXPECT_EQ(audio->Plays("ture"), 1);
    ASSERT_EQ(Playing("ture").size(), 1u);
    EXPECT_TRUE(Playing("ture")[0]->audioSource->isPlaying());
    // The return is due at 0.5 + 0.1 = 0.6 s, so 0.55 lies between the end of the clip and the
    // return, and 0.65 just after both.
    RunTo(0.55);
    EXPECT_EQ(Playing("ture").size(), 1u);  // clip over, return not yet due
    RunTo(0.65);
    EXPECT_TRUE(Playing("ture").empty());
    EXPECT_EQ(pool->instances.size(), 1u);

    sound->PlaySound("false", false);
    EXPECT_EQ(pool->CreatedCount(), 1);  // the idle player is reused
}

TEST_F(SoundManagerTest, SoundSwitchGatesEveryPlay) {
    // Only a stored 1 means on; the 2 shows that other non-zero values count as off.
    struct Case {
        int stored;
        bool plays;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const Case& c : cases) {
        engine::Settings::SetInt("sound_enabled", c.stored);
        const int before = audio->Plays("ture");
        const int made = pool->CreatedCount();
        sound->PlaySound("ture", false);
        EXPECT_EQ(audio->Plays("ture") - before, c.plays ? 1 : 0) << c.stored;
        // The player from the first case is still out, as no time passes in this loop, so a
        // blocked play that took a player would have to make a new one.
        if (!c.plays) {
            EXPECT_EQ(pool->CreatedCount(), made) << c.stored;
        }
    }
}

TEST_F(SoundManagerTest, SetAndToggleStoreTheSwitch) {
    SoundManager::SetSoundEnabled(false);
    EXPECT_EQ(engine::Settings::GetInt("sound_enabled", -1), 0);
    SoundManager::ToggleSound();
    EXPECT_EQ(engine::Settings::GetInt("sound_enabled", -1), 1);
    SoundManager::ToggleSound();
    EXPECT_EQ(engine::Settings::GetInt("sound_enabled", -1), 0);
}

TEST_F(SoundManagerTest, StopSoundSilencesOnlyThatClip) {
    sound->PlaySound("ture", false);
    sound->PlaySound("ture", false);
    sound->PlaySound("false", false);
    ASSERT_EQ(Playing("ture").size(), 2u);
    // Both players of this clip must go back, not just the first one found.
    sound->StopSound("ture");
    EXPECT_TRUE(Playing("ture").empty());
    EXPECT_EQ(Playing("false").size(), 1u);
    for (const auto& v : audio->voices)
        if (v.clip == "ture") {
            EXPECT_TRUE(v.stopped);
        }
}

TEST_F(SoundManagerTest, EarlierReturnDoesNotTakeBackAPlayerPlayingAgain) {
    sound->PlaySound("false", false);  // return due at 0.4 s
    RunTo(0.1);
    sound->StopSound("false");
    sound->PlaySound("ReceiveGold", false);  // same player, return due at 1.2 s
    EXPECT_EQ(pool->CreatedCount(), 1);
    // The first play's return time, 0.3 + 0.1 = 0.4 s, has passed by now and must not have cut off
    // the clip that started at 0.1 s. That one is due back at 0.1 + 1.0 + 0.1 = 1.2 s.
    RunTo(0.45);
    ASSERT_EQ(Playing("ReceiveGold").size(), 1u);
    EXPECT_TRUE(Playing("ReceiveGold")[0]->audioSource->isPlaying());
    RunTo(1.25);
    EXPECT_TRUE(Playing("ReceiveGold").empty());
}

TEST_F(SoundManagerTest, LoopedEffectIsStillReturnedAfterOneClipLength) {
    sound->PlaySound("ture", true);
    EXPECT_TRUE(audio->voices.back().loop);
    // Looping does not lengthen the stay, so the return is due at 0.6 s as for a single play. A
    // looped voice never runs out by itself, so the stopped flag shows that the return ended it.
    RunTo(0.65);
    EXPECT_TRUE(Playing("ture").empty());
    EXPECT_TRUE(audio->voices.back().stopped);
}

TEST_F(SoundManagerTest, UnknownNameIsLoggedOncePlaysNothing) {
    sound->PlaySound("nope", false);
    sound->PlaySound("nope", false);
    sound->StopSound("nope");
    // Three calls used the unknown name, one of them StopSound, and they leave a single line
    // between them.
    EXPECT_EQ(LogCount("SoundManager: no clip named nope"), 1);
    EXPECT_TRUE(audio->voices.empty());
}

TEST_F(SoundManagerTest, SecondManagerTakesItsObjectAway) {
    engine::GameObject* other = world.CreateGameObject("OtherSound");
    other->AddComponent<SoundManager>();
    engine::Ref<engine::GameObject> ref = other;
    Run(0.01f);
    EXPECT_FALSE(ref);
    // The manager that came first stays the instance, although the other was added later.
    EXPECT_EQ(SoundManager::Instance(), sound);
}

}  // namespace
