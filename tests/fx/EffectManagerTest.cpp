/*
 * Takes effects out of an effect manager by name, steps the clock and checks that finished ones
 * come back to its pool and are handed out again. The fixture installs two factories, one that
 * makes a particle burst with a handler and one that makes a bare object. It then runs a frame,
 * because Start is what turns the effects list into the name table that GetEffect searches. The
 * tests judge the result by pointer identity, active flags, parents and pool sizes.
 */
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ParticleBurst.h"
#include "fx/EffectHandler.h"
#include "fx/EffectManager.h"

namespace {

engine::GameObject* MakeBurst(engine::World& w, engine::GameObject* parent) {
    engine::GameObject* go = w.CreateGameObject("BurstCopy", parent);
    // Switched off before the components go on, so the burst is configured on an inactive object
    // and GetEffect has to activate it.
    go->SetActive(false);
    auto* burst = go->AddComponent<engine::ParticleBurst>();
    burst->count = 3;
    // Lifetimes of 0.2 to 0.3 s put the end of the burst between the checks made after 0.2 s and
    // after 0.4 s.
    burst->lifetimeMin = 0.2f;
    burst->lifetimeMax = 0.3f;
    go->AddComponent<EffectHandler>();
    return go;
}

class EffectManagerTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        manager = world.CreateGameObject("Effects")->AddComponent<EffectManager>();
        manager->effects = {{"Burst", &MakeBurst},
                            {"Bare", [](engine::World& w, engine::GameObject* parent) {
                                 return w.CreateGameObject("BareCopy", parent);
                             }}};
        Run(0.01f);
    }
    EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, FinishedEffectComesBackAndIsHandedOutAgainActive) {
    engine::GameObject* effect = manager->GetEffect("Burst");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name, "Burst");
    EXPECT_TRUE(effect->activeInHierarchy());
    engine::GameObject* elsewhere = world.CreateGameObject("Counter");
    // Moved away on purpose: the return has to restore the manager as parent, not just switch the
    // object off.
    effect->SetParent(elsewhere);

    Run(0.2f);
    EXPECT_TRUE(effect->activeSelf());  // particles still alive
    Run(0.2f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->parent(), manager->gameObject());
    ASSERT_EQ(manager->EffectPool["Burst"].size(), 1u);

    EXPECT_EQ(manager->GetEffect("Burst"), effect);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(effect->GetComponent<engine::ParticleBurst>()->isPlaying());
    EXPECT_TRUE(manager->EffectPool["Burst"].empty());
}

TEST_F(EffectManagerTest, EffectStillPlayingIsNotHandedOutTwice) {
    engine::GameObject* first = manager->GetEffect("Burst");
    engine::GameObject* second = manager->GetEffect("Burst");
    EXPECT_NE(first, second);
    Run(0.5f);
    engine::GameObject* a = manager->GetEffect("Burst");
    engine::GameObject* b = manager->GetEffect("Burst");
    // Both copies are back after 0.5 s; either order of reuse is accepted.
    EXPECT_TRUE((a == first && b == second) || (a == second && b == first));
    EXPECT_NE(manager->GetEffect("Burst"), nullptr);  // pool empty: a third copy
}

TEST_F(EffectManagerTest, EffectWithoutParticlesReturnsAtItsFirstFrame) {
    engine::GameObject* bare = manager->GetEffect("Bare");
    ASSERT_NE(bare->GetComponent<EffectHandler>(), nullptr);  // added when the template lacks it
    // With no particles to wait for, a single 0.01 s frame is enough to send the object back.
    Run(0.01f);
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_EQ(manager->GetEffect("Bare"), bare);
}

TEST_F(EffectManagerTest, UnknownOrDuplicateNamesAreLogged) {
    EXPECT_EQ(manager->GetEffect("Nope"), nullptr);
    EXPECT_EQ(LogCount("EffectManager: no effect named Nope"), 1);

    manager->effects = {{"Burst", &MakeBurst}, {"Burst", &MakeBurst}};
    // Called by hand because the frame in SetUp has already run Start once. The size of 1 also
    // shows that the earlier entry Bare does not stay in the table.
    manager->Start();
    EXPECT_EQ(manager->nameToEffect.size(), 1u);
    EXPECT_EQ(LogCount("EffectManager: effect name Burst is used twice"), 1);
}

TEST_F(EffectManagerTest, SecondManagerTakesItsObjectAwayAtTheEndOfTheFrame) {
    engine::GameObject* other = world.CreateGameObject("MoreEffects");
    other->AddComponent<EffectManager>();
    EXPECT_EQ(EffectManager::instance.Get(), manager);
    // The Ref turns false when its object is destroyed, so it can still be asked after the frame,
    // when the raw pointer must no longer be used.
    engine::Ref<engine::GameObject> ref = other;
    Run(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(manager->gameObject()->keepOnLoad());
}

TEST_F(EffectManagerTest, DefaultEffectsCarryTheGameNames) {
    manager->effects = EffectManager::DefaultEffects();
    manager->Start();
    for (const char* name : {EffectManager::kGoldExplode, EffectManager::kEffectSteam}) {
        engine::GameObject* effect = manager->GetEffect(name);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->name, name);
        EXPECT_NE(effect->GetComponent<engine::ParticleBurst>(), nullptr);
    }
    // Two seconds outlast both default effects, so each must be back in the pool under its own
    // name.
    Run(2.0f);
    EXPECT_EQ(manager->EffectPool[EffectManager::kGoldExplode].size(), 1u);
    EXPECT_EQ(manager->EffectPool[EffectManager::kEffectSteam].size(), 1u);
}

}  // namespace
