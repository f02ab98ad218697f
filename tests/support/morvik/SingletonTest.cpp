/*
 * Checks three ways of getting a single manager. The dispatcher creates its own named object on
 * request but refuses once that object has been destroyed; a Manager is a plain object made at
 * first use, with Init left to the caller; a GlobalObject is copied from a registered prefab and
 * placed under "GameManagers". Dispatcher state and prefab registrations outlive a World, so tests
 * that touch them must reset or clear them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "support/morvik/GlobalObject.h"
#include "support/morvik/MainThreadDispatcher.h"
#include "support/morvik/Singleton.h"
#include "tests/LogCapture.h"

namespace {
struct QuietLog : testsupport::LogCapture {
    QuietLog() : testsupport::LogCapture(Echo::Quiet) {}
};
}  // namespace

namespace morvik {
// The constructor is private and Singleton is a friend, so instances come from the template rather
// than from a test. `made` is static and counts constructions over the whole process; `inits`
// belongs to the instance.
struct Counted : Manager<Counted> {
    static inline int made = 0;
    int inits = 0;
    void Init() override { ++inits; }

private:
    friend class Singleton<Counted>;
    Counted() { ++made; }
};

// Named unlike any real manager: a second class of the same name would share the real
// one's inline members at link time.
struct TemplatedManager : GlobalObject<TemplatedManager> {};
// Starts with no prefab registered, so the failing lookup can be seen before the working one.
struct NoTemplateManager : GlobalObject<NoTemplateManager> {};
}  // namespace morvik

TEST(MorvikSingletonTest, LockedInstanceCreatesNamedObjectAndReturnsNullAfterQuit) {
    // Clears the destroyed mark that an earlier test may have left; with it set, Instance would
    // return null from the start.
    morvik::MainThreadDispatcher::ResetForNewWorld();
    QuietLog lines;
    {
        engine::World world;
        auto* d = morvik::MainThreadDispatcher::Instance();
        ASSERT_NE(d, nullptr);
        // Unlike the prefab managers further down, the dispatcher's name includes its namespace.
        EXPECT_EQ(d->gameObject()->name, "(singleton) morvik.MainThreadDispatcher");
        EXPECT_EQ(morvik::MainThreadDispatcher::Instance(), d);
        world.Destroy(d->gameObject());
        world.Step(0.1f);
        // Destroying the object counts as the application quitting, so asking again gives null
        // instead of a new object.
        EXPECT_EQ(morvik::MainThreadDispatcher::Instance(), nullptr);
        EXPECT_EQ(morvik::MainThreadDispatcher::Instance(), nullptr);
    }
    int warnings = 0;
    // Filters by level and exact text, because creating the object may log lines of its own. Two
    // calls after the destruction must give two warnings.
    for (const auto& [text, level] : lines.Lines())
        if (level == engine::LogLevel::Warning &&
            text == "[Singleton] Instance 'morvik.MainThreadDispatcher' already destroyed on "
                    "application quit. Won't create again - returning null.")
            ++warnings;
    EXPECT_EQ(warnings, 2) << "the warning comes with every call";
    morvik::MainThreadDispatcher::ResetForNewWorld();
}

TEST(MorvikSingletonTest, TwoPlacedInstancesLogTheError) {
    morvik::MainThreadDispatcher::ResetForNewWorld();
    QuietLog lines;
    engine::World world;
    // Two placed copies (the second one added while the slot is empty).
    world.CreateGameObject("A")->AddComponent<morvik::MainThreadDispatcher>();
    world.CreateGameObject("B")->AddComponent<morvik::MainThreadDispatcher>();
    // Having two copies is reported but not fatal: the caller still gets an instance.
    EXPECT_NE(morvik::MainThreadDispatcher::Instance(), nullptr);
    ASSERT_FALSE(lines.Lines().empty());
    // Looks at the last line, so log output from before the call does not matter.
    EXPECT_EQ(lines.Lines().back().text,
              "[Singleton] Something went really wrong  - there should never be more than 1 "
              "singleton! Reopening the scene might fix it.");
    morvik::MainThreadDispatcher::ResetForNewWorld();
}

TEST(MorvikSingletonTest, EagerManagerIsMadeOnceWithInitLeftToOwner) {
    auto& a = morvik::Counted::Instance();
    auto& b = morvik::Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(morvik::Counted::made, 1);
    // Getting the instance twice has not run Init; the owner must call it, and it then runs once.
    EXPECT_EQ(a.inits, 0);
    a.Init();
    EXPECT_EQ(a.inits, 1);
}

TEST(MorvikGlobalObjectTest, CopiesTemplateUnderGameManagers) {
    engine::World world;
    // The registered name has to match the manager's type name without namespace. The callback
    // receives the parent and must create the copy beneath it, which the parent check below relies
    // on.
    engine::Resources::RegisterPrefab("TemplatedManager", [](engine::World& w, engine::GameObject* p) {
        auto* g = w.CreateGameObject("TemplatedManager", p);
        g->AddComponent<morvik::TemplatedManager>();
        return g;
    });
    auto* m = morvik::TemplatedManager::GetInstance();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->gameObject()->parent(), nullptr);
    EXPECT_EQ(m->gameObject()->parent()->name, "GameManagers");
    EXPECT_EQ(morvik::TemplatedManager::GetInstance(), m);
    // The registry is not tied to the local world, so the prefab would otherwise still be there
    // for later tests.
    engine::Resources::ClearPrefabs();
}

TEST(MorvikGlobalObjectTest, MissingTemplateLogsAndTriesAgainLater) {
    engine::World world;
    QuietLog lines;
    EXPECT_EQ(morvik::NoTemplateManager::GetInstance(), nullptr);
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].text, "Prefab for game manager NoTemplateManager is not found");
    // A failed lookup must not leave an empty parent object behind.
    EXPECT_EQ(world.Find("GameManagers", true), nullptr);
    engine::Resources::RegisterPrefab("NoTemplateManager", [](engine::World& w, engine::GameObject* p) {
        auto* g = w.CreateGameObject("NoTemplateManager", p);
        g->AddComponent<morvik::NoTemplateManager>();
        return g;
    });
    // The failure is not remembered: once the prefab exists, the same call succeeds.
    EXPECT_NE(morvik::NoTemplateManager::GetInstance(), nullptr);
    engine::Resources::ClearPrefabs();
}
