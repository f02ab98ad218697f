/*
 * Checks two ways to keep a component single. The singleton base creates its object on first
 * request, adopts a component already placed in the scene, and strips a duplicate component while
 * leaving that duplicate's object alone; the scene guard, called from Awake, removes the second
 * object as a whole. Each test builds its own World before touching an instance, and steps it
 * before checking what a removal left behind.
 */
#include "support/SingletonComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneInstanceGuard.h"
#include "tests/LogCapture.h"

namespace {
// Hides the shared class of the same name, so a test can declare `log` without arguments and still
// get quiet capture.
struct LogCapture : testsupport::LogCapture {
    LogCapture() : testsupport::LogCapture(Echo::Quiet) {}
};

namespace game {
// The type sits inside two namespaces, yet the object name and the log line expected below carry
// just "AdManager".
struct AdManager : MorvikGames::Singleton::SingletonComponent<AdManager> {
    int validAwakes = 0;
    void AwakeValidly() override { ++validAwakes; }
};
}  // namespace game

struct SceneController : engine::Component {
    static inline engine::Ref<SceneController> instance;
    void Awake() override { support::ClaimSceneInstance(instance, this); }
};
}  // namespace

TEST(SingletonComponentTest, CreatesOnceNamedAfterTypeAndLogsOnce) {
    engine::World world;
    LogCapture log;
    auto* first = game::AdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "AdManager");
    EXPECT_TRUE(first->gameObject()->keepOnLoad());
    EXPECT_EQ(game::AdManager::Instance(), first);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Create singleton object: AdManager");
    EXPECT_EQ(first->validAwakes, 1);
    EXPECT_TRUE(game::AdManager::IsInstantiated());
}

TEST(SingletonComponentTest, FindsPlacedComponentAndRemovesDuplicateComponentOnly) {
    engine::World world;
    LogCapture log;
    engine::GameObject* placed = world.CreateGameObject("Placed");
    auto* original = placed->AddComponent<game::AdManager>();
    EXPECT_EQ(game::AdManager::Instance(), original);
    EXPECT_TRUE(log.Lines().empty()) << "found in the scene, nothing created";

    engine::GameObject* other = world.CreateGameObject("Other");
    auto* duplicate = other->AddComponent<game::AdManager>();
    // AddComponent has already run the duplicate's start-up, and AwakeValidly was skipped for it,
    // so the counter tells the accepted instance from a rejected one.
    EXPECT_EQ(duplicate->validAwakes, 0);
    world.Step(0.1f);
    engine::Ref<engine::GameObject> otherRef(other);
    EXPECT_TRUE(otherRef) << "the duplicate's object stays";
    EXPECT_EQ(other->GetComponent<game::AdManager>(), nullptr);
    EXPECT_EQ(game::AdManager::Instance(), original);
    EXPECT_EQ(original->validAwakes, 1);
}

TEST(SingletonComponentTest, DestroyedInstanceIsRecreated) {
    engine::World world;
    LogCapture log;
    auto* first = game::AdManager::Instance();
    world.Destroy(first->gameObject());
    world.Step(0.1f);
    EXPECT_FALSE(game::AdManager::IsInstantiated());
    EXPECT_NE(game::AdManager::Instance(), nullptr);
    // One "Create" line for the first object and one for its replacement: losing the instance does
    // not block a new one.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(SceneInstanceGuardTest, SecondControllerTakesItsObjectAway) {
    engine::World world;
    engine::GameObject* a = world.CreateGameObject("A");
    auto* keep = a->AddComponent<SceneController>();
    engine::GameObject* b = world.CreateGameObject("B");
    b->AddComponent<SceneController>();
    // The Ref is taken while the object still exists. After the Step the raw pointer `b` must not
    // be used, whereas the Ref then tests false.
    engine::Ref<engine::GameObject> bRef(b);
    world.Step(0.1f);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(SceneController::instance.Get(), keep);
    EXPECT_TRUE(a->keepOnLoad());
}
