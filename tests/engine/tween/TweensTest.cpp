/*
 * Covers what the manager does around single tweens: scaled and unscaled time, control by target,
 * changes to the tween list during a step, waiting in a routine, and the lifetimes of world and
 * manager. The static Tweens functions work on the current manager, which in the fixture tests is
 * the fixture's own unless a test switches it. Tests that count callbacks take a snapshot first,
 * so that only calls made after a kill or destroy show up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {
class TweensTest : public TweenFixture {};

// Shows from outside when a routine waiting on a tween has resumed: done stays false until the
// co_await returns.
struct Waiter : Component {
    bool done = false;
    // The handle is taken by value so that the coroutine keeps its own copy; the caller passes a
    // temporary that is gone after the call statement.
    Routine Wait(TweenHandle h) {
        co_await h.WaitForCompletion();
        done = true;
    }
};
}  // namespace

TEST_F(TweensTest, UnscaledTweensIgnoreTimeScale) {
    float scaled = 0, unscaled = 0;
    FloatTween(scaled, 1, 1);
    // SetUpdate(true) puts this tween on unscaled time.
    FloatTween(unscaled, 1, 1).SetUpdate(true);
    world.time().timeScale = 0;
    Frames(10);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    world.time().timeScale = 0.5f;
    Frames(10);
    // 10 frames of 0.05 s at half speed are 0.25 s. The unscaled tween has now had 20 full frames,
    // its whole second.
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweensTest, DestroyedTargetEndsQuietly) {
    GameObject* g = world.CreateGameObject("Cell");
    float v = 0;
    int callbacks = 0;
    TweenHandle h = FloatTween(v, 1, 1).SetTarget(g).OnUpdate([&] { ++callbacks; }).OnComplete([&] {
        ++callbacks;
    });
    float w = 0;
    TweenHandle other = FloatTween(w, 1, 1);
    Frames(2);
    world.Destroy(g);
    Frames(1);  // still there during the frame of Destroy
    // Taken after the frame of Destroy, because the tween may still update in that frame.
    int before = callbacks;
    Frames(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(other.IsActive());
    h.Complete();  // no callback into the dead object
    h.Kill(true);
    Frames(40);
    EXPECT_EQ(callbacks, before);
    // The tween without a target is not affected and runs to its end.
    EXPECT_EQ(w, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweensTest, TargetWideControls) {
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    float x = 0, y = 0, z = 0;
    TweenHandle ta = FloatTween(x, 1, 1).SetTarget(a);
    TweenHandle tz = FloatTween(z, 1, 1).SetTarget(a);
    TweenHandle tb = FloatTween(y, 1, 1).SetTarget(b);
    float n = 0;
    SequenceHandle seq = Tweens::NewSequence();
    // Bound to a as well, but it will be played by the sequence and not directly by the manager.
    TweenHandle nested = FloatTween(n, 1, 1).SetTarget(a);
    seq.Append(nested).AppendInterval(1);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Counts the two top-level tweens only; the one inside the sequence is left running.
    EXPECT_EQ(Tweens::Pause(a), 2);
    EXPECT_FALSE(ta.IsPlaying());
    EXPECT_TRUE(Tweens::IsTweening(a)) << "the nested tween still plays";
    EXPECT_EQ(Tweens::Play(a), 2);
    EXPECT_EQ(Tweens::Complete(b), 1);
    EXPECT_EQ(y, 1);
    // Kill does reach into sequences, so the nested tween makes it three.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tz.IsActive());
    EXPECT_FALSE(nested.IsActive());
    EXPECT_TRUE(seq.IsActive()) << "the sequence plays on without its killed entry";
    EXPECT_FALSE(Tweens::IsTweening(a));
    // Null matches nothing, not even the sequence, which never had a target.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    Frames(10);
    // Both tweens played 2 frames, 0.1 s, before the kill, and their values stay there.
    EXPECT_NEAR(x, 0.1f, 1e-4f);
    EXPECT_NEAR(n, 0.1f, 1e-4f);
}

// By-target controls find tweens through an index kept by target: it must follow
// rebinding, unbinding, kept complete tweens, sequences of another manager, and keep
// the list order in which Kill(target, true) completes them.
TEST_F(TweensTest, TargetLookupFollowsBindingsAndKeepsListOrder) {
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    float v = 0;
    TweenHandle moved = FloatTween(v, 1, 1).SetTarget(a);
    // Rebinding must take the tween out of a's entry as well as add it to b's. If it stayed under
    // a, the Kill(a) below would end it.
    moved.SetTarget(b);
    TweenHandle unbound = FloatTween(v, 1, 1).SetTarget(a);
    // A null target unbinds the tween, so neither Kill(a) nor Kill(b) reaches it.
    unbound.SetTarget(nullptr);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_TRUE(moved.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_EQ(Tweens::Kill(b), 1);
    EXPECT_FALSE(moved.IsActive());
    EXPECT_TRUE(unbound.IsActive());

    TweenHandle kept = FloatTween(v, 1, 0.1f).SetTarget(a).SetAutoKill(false);
    Frames(3);
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_FALSE(Tweens::IsTweening(a)) << "complete is not tweening";
    EXPECT_EQ(Tweens::Kill(a), 1) << "a kept complete tween is still bound";

    // Bound in reverse order of creation; one made on another manager, then put into
    // a sequence of this one. Top-level tweens complete in list (creation) order.
    std::vector<std::string> order;
    // Builds a callback that records its name. It refers to the order list, so the list must
    // outlive the tweens.
    auto completes = [&order](const char* name) {
        return [&order, name] { order.push_back(name); };
    };
    TweenHandle first = FloatTween(v, 1, 1).OnComplete(completes("first"));
    TweenHandle last = FloatTween(v, 1, 1).OnComplete(completes("last"));
    // Bound last to first on purpose: completing in binding order would give "last" before
    // "first".
    last.SetTarget(a);
    first.SetTarget(a);
    Tweens other;
    // New tweens go to the current manager, so this one is created in the other manager before the
    // switch back.
    other.MakeCurrent();
    TweenHandle foreign = FloatTween(v, 1, 1).SetTarget(a);
    tweens.MakeCurrent();
    // Append brings the foreign tween into a sequence of this manager, where Kill(a) has to find
    // it.
    Tweens::NewSequence().Append(foreign).AppendInterval(1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Two top-level tweens and the nested one. The nested tween has no callback, so only two names
    // are recorded.
    EXPECT_EQ(Tweens::Kill(a, true), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
    EXPECT_FALSE(foreign.IsActive());
}

TEST_F(TweensTest, CallbacksMayCreateAndKillTweensDuringAStep) {
    float a = 0, b = 0, c = 0;
    TweenHandle hb;
    TweenHandle hc;
    // hb is captured by reference because it gets its tween only later. This tween was created
    // first and so is stepped first, which lets it kill b before b's turn.
    FloatTween(a, 1, 0.1f).OnUpdate([&] { hb.Kill(); }).OnComplete([&] {
        hc = FloatTween(c, 1, 0.1f);
    });
    hb = FloatTween(b, 1, 1).OnUpdate([&] { log.push_back("b updated"); });
    Frames(2);  // a completes in the second frame and creates c
    EXPECT_TRUE(log.empty()) << "b was killed before its turn";
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(hc.IsActive());
    EXPECT_EQ(c, 0) << "a tween made during a step runs from the next one";
    Frames(1);
    // One frame of 0.05 s in a 0.1 s tween.
    EXPECT_NEAR(c, 0.5f, 1e-4f);

    int completes = 0;
    TweenHandle self;
    // The tween completes itself from inside its own update, and its complete callback then kills
    // every tween, itself included, while the step is still running. It must count one completion
    // and keep its end value.
    self = FloatTween(a, 2, 1).OnUpdate([&] { self.Complete(); }).OnComplete([&] {
        ++completes;
        Tweens::KillAll();
    });
    Frames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweensTest, DelayedCallBoundary) {
    int calls = 0;
    Tweens::DelayedCall(1, [&] { ++calls; });
    Frames(19);
    EXPECT_EQ(calls, 0);
    // 19 and 21 frames lie on either side of 1 s, so the check does not depend on how 20 steps of
    // 0.05 s add up.
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, RoutineAwaitsCompletion) {
    GameObject* g = world.CreateGameObject("Host");
    auto* w = g->AddComponent<Waiter>();
    float v = 0;
    w->StartRoutine(w->Wait(FloatTween(v, 1, 0.5f)));
    Frames(9);
    EXPECT_FALSE(w->done);
    // 11 frames are 0.55 s, just past the tween's 0.5 s.
    Frames(2);
    EXPECT_TRUE(w->done);
}

// A plain TEST, since the fixture's members would fix the order in which world and manager are
// destroyed. Here both orders are played through.
TEST(TweensLifetimeTest, EitherSideMayGoFirst) {
    float v = 0;
    {
        World world;
        {
            Tweens tweens;
            tweens.Attach(world);
            EXPECT_EQ(&Tweens::Current(), &tweens);
            Tweens::ToFloat([&] { return v; }, [&](float x) { v = x; }, 1, 1);
            world.Step(0.1f);
        }
        EXPECT_NE(&Tweens::Current(), nullptr);
        world.Step(0.1f);  // the hook outlived its manager and does nothing
    }
    // On the heap, so that the world can be destroyed while the manager lives on.
    auto world = std::make_unique<World>();
    Tweens tweens;
    tweens.Attach(*world);
    TweenHandle h = Tweens::ToFloat([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    world->Step(0.1f);
    world.reset();
    // The tween belongs to the manager, so it survives the world.
    EXPECT_TRUE(h.IsActive());
    tweens.Detach();  // must not touch the dead world
    // The manager can still be stepped directly without a world.
    tweens.Step(0.1f, 0.1f);
}
