/*
 * Checks the object world: component hooks, activation, destruction, lookup, parenting, frame
 * hooks and clocks. Creating, attaching and activating take effect at once, whereas destruction is
 * only marked and then carried out at the end of the next step, so many tests act, step the world
 * and then look again. Hook order is read from one shared list of events, and updates are counted
 * by a small component.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Global so that hooks can still write to it while their component is being destroyed.
std::vector<std::string> g_events;

// Writes its tag and the hook's name for each call, so that one comparison of the list checks both
// which hooks ran and in what order.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { g_events.push_back(tag + ":Awake"); }
    void OnEnable() override { g_events.push_back(tag + ":OnEnable"); }
    void Start() override { g_events.push_back(tag + ":Start"); }
    void Update() override { g_events.push_back(tag + ":Update"); }
    void LateUpdate() override { g_events.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ":OnDestroy"); }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

class WorldTest : public ::testing::Test {
protected:
    // The list outlasts a single test, so entries from the one before have to be removed.
    void SetUp() override { g_events.clear(); }
    World world;
};
}  // namespace

TEST_F(WorldTest, HooksRunInLifecycleOrder) {
    GameObject* g = world.CreateGameObject("A");
    // The object is active, so Awake and OnEnable run inside this call, while Start waits for the
    // first step and comes just before the first Update.
    g->AddComponent<Recorder>("a");
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    world.Step(1.f / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                                  "a:LateUpdate"}));
    g_events.clear();
    world.Destroy(g);
    EXPECT_TRUE(g_events.empty()) << "destroy is deferred to the end of the frame";
    world.Step(1.f / 60);
    // An object on its way out gets no more updates.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* g = world.CreateGameObject("A");
    // Must come before the component is added, or Awake would run at once.
    g->SetActive(false);
    g->AddComponent<Recorder>("a");
    world.Step(0.1f);
    EXPECT_TRUE(g_events.empty());
    g->SetActive(true);
    // Both hooks run inside SetActive, without a step in between. Start is not among them yet.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

TEST_F(WorldTest, DeactivatingParentStopsChildUpdatesAndReactivates) {
    GameObject* parent = world.CreateGameObject("P");
    GameObject* child = world.CreateGameObject("C", parent);
    auto* counter = child->AddComponent<Counter>();
    world.Step(0.1f);
    EXPECT_EQ(counter->updates, 1);
    parent->SetActive(false);
    // The child's own flag is untouched by the parent; only its effective state changes. That is
    // why turning the parent back on is enough to bring the child's updates back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    world.Step(0.1f);
    EXPECT_EQ(counter->updates, 1);
    parent->SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(WorldTest, DisabledComponentGetsNoUpdateButObjectStaysActive) {
    GameObject* g = world.CreateGameObject("A");
    auto* counter = g->AddComponent<Counter>();
    counter->SetEnabled(false);
    world.Step(0.1f);
    EXPECT_EQ(counter->updates, 0);
    counter->SetEnabled(true);
    world.Step(0.1f);
    EXPECT_EQ(counter->updates, 1);
}

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Counter* spawned = nullptr;
        void Update() override {
            // The check keeps it to one new component, although Update runs again in the second
            // step.
            if (!spawned) spawned = gameObject()->AddComponent<Counter>();
        }
    };
    GameObject* g = world.CreateGameObject("A");
    auto* spawner = g->AddComponent<Spawner>();
    world.Step(0.1f);
    ASSERT_NE(spawner->spawned, nullptr);
    // The new component must not be picked up by the update pass that is running while it is
    // added.
    EXPECT_EQ(spawner->spawned->updates, 0);
    world.Step(0.1f);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST_F(WorldTest, DestroyedObjectsReadAsAbsentThroughRefs) {
    GameObject* parent = world.CreateGameObject("P");
    GameObject* child = world.CreateGameObject("C", parent);
    Counter* comp = child->AddComponent<Counter>();
    // A raw pointer would dangle after the step; a Ref turns false once its target is gone, so it
    // can still be asked.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Counter> compRef(comp);
    world.Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the frame ends";
    // Marking the parent marks its children too, although they still exist until the frame ends.
    EXPECT_TRUE(child->IsDestroying());
    world.Step(0.1f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, DestroyComponentKeepsObject) {
    GameObject* g = world.CreateGameObject("A");
    auto* rec = g->AddComponent<Recorder>("a");
    Ref<Recorder> ref(rec);
    // Given a component, Destroy removes only that component, again at the end of the frame, and
    // its object stays.
    world.Destroy(rec);
    world.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(WorldTest, FindByNameAndPathAndSiblingOrder) {
    GameObject* root = world.CreateGameObject("Canvas");
    GameObject* a = world.CreateGameObject("A", root);
    GameObject* b = world.CreateGameObject("B", root);
    GameObject* leaf = world.CreateGameObject("Leaf", b);
    EXPECT_EQ(world.Find("Canvas/B/Leaf"), leaf);
    // A bare name is found at any depth, not just among the roots.
    EXPECT_EQ(world.Find("Leaf"), leaf);
    EXPECT_EQ(root->Find("B/Leaf"), leaf);
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    EXPECT_EQ(leaf->Path(), "Canvas/B/Leaf");
    b->SetActive(false);
    // Leaf was not switched off itself, but its parent B was, and that is enough to hide it from
    // the default search. Passing true includes inactive objects.
    EXPECT_EQ(world.Find("Leaf"), nullptr);
    EXPECT_EQ(world.Find("Leaf", true), leaf);
    EXPECT_EQ(root->Find("B/Leaf"), leaf) << "relative find sees inactive children";

    EXPECT_EQ(a->GetSiblingIndex(), 0);
    // Turns the order A, B into B, A.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(1), a);
    // With two children the last index is 1, so 5 is cut down to 1 and the order becomes A, B
    // again.
    b->SetSiblingIndex(5);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
}

TEST_F(WorldTest, ReparentingFollowsActiveStateAndRejectsCycles) {
    GameObject* off = world.CreateGameObject("Off");
    off->SetActive(false);
    GameObject* g = world.CreateGameObject("G");
    auto* counter = g->AddComponent<Counter>();
    // Being moved under an inactive parent makes the object inactive as well, without a call on
    // the object itself.
    g->SetParent(off);
    world.Step(0.1f);
    EXPECT_EQ(counter->updates, 0);
    // Off already is the parent of G, so the request is refused and Off stays a root.
    off->SetParent(g);  // would make a cycle
    EXPECT_EQ(off->parent(), nullptr);
}

TEST_F(WorldTest, FrameHooksRunInPhaseAndMayRemoveThemselves) {
    std::vector<std::string> seen;
    // Declared before the hook is added, because the hook reads it through a reference to remove
    // itself, by which time the id has been assigned.
    int endId = 0;
    world.AddFrameHook(FramePhase::Update, [&] { seen.push_back("update"); });
    endId = world.AddFrameHook(FramePhase::EndOfFrame, [&] {
        seen.push_back("end");
        // Removal happens while the hook itself is being run, so the world must cope with a change
        // to its hooks during the pass. The second step then has no "end".
        world.RemoveFrameHook(endId);
    });
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "end", "update"}));
}

TEST_F(WorldTest, TimeScaleAffectsScaledTimeOnly) {
    world.time().timeScale = 0.5f;
    // With a scale of 0.5 the 0.2 s frame gives 0.1 s of game time; the unscaled and real clocks
    // keep the full 0.2 s.
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.2f);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 0.2, 1e-6);
    EXPECT_EQ(world.time().frameCount, 1);
}

// A fast-stepped frame: game clocks take the fixed step, the real-time clock and its
// waits take the wall-clock delta.
TEST_F(WorldTest, GameAndRealClocksStepApart) {
    struct Host : Component {};
    Host* host = world.CreateGameObject("Host")->AddComponent<Host>();
    bool realDone = false, scaledDone = false;
    auto wait = [](bool realtime, bool& done) -> Routine {
        if (realtime)
            co_await WaitForSecondsRealtime{1};
        else
            co_await WaitForSeconds{1};
        done = true;
    };
    host->StartRoutine(wait(true, realDone));
    host->StartRoutine(wait(false, scaledDone));
    // The second argument is the wall-clock time of the frame. Sixty frames add up to 1 s on the
    // game clocks but only 60 x 0.001 = 0.06 s on the real one.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 0.001);
    EXPECT_NEAR(world.time().time, 1.0, 1e-4);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-4);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.0f / 60);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 0.06, 1e-9);
    EXPECT_TRUE(scaledDone);
    EXPECT_FALSE(realDone);
    // Adds 0.94 s to the 0.06 s so far, which brings the real clock to its 1 s deadline.
    world.Step(1.0f / 60, 0.94);
    EXPECT_TRUE(realDone);
}

TEST_F(WorldTest, SceneObjectsGoButKeptObjectsStay) {
    GameObject* kept = world.CreateGameObject("Kept");
    kept->DontDestroyOnLoad();
    // Created after its parent was marked as kept, yet it must count as kept too.
    GameObject* child = world.CreateGameObject("Child", kept);
    world.CreateGameObject("Scene");
    // Like other destruction this takes effect in the next step, after which "Scene" is gone and
    // the kept parent is the only root.
    world.DestroySceneObjects();
    world.Step(0.1f);
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0], kept);
    EXPECT_TRUE(child->keepOnLoad());
}
