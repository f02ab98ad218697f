/*
 * Steps a World by hand and reads a tweened local after a chosen number of frames, to pin down
 * what one tween does between creation and removal. The fixture's manager is attached to that
 * world, so world.Step is what moves the tweens. Tweens made through FloatTween are linear, so
 * expected values are plain fractions of elapsed time. Setters and callbacks capture test locals
 * by reference, so those locals have to live as long as the tween can still run.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TweenTestSupport.h"
#include "engine/tween/Tween.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {
class TweenTest : public TweenFixture {};
}  // namespace

TEST_F(TweenTest, CompletesOnTheFirstFrameAtOrPastItsDuration) {
    float v = 0;
    int completed = 0;
    TweenHandle h = FloatTween(v, 10, 1).OnComplete([&] { ++completed; });
    Frames(19);  // 0.95 s
    EXPECT_NEAR(v, 9.5f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsPlaying());
    Frames(2);  // 1.05 s
    // The step overshoots the end by 0.05 s, but the end value is written exactly, so plain
    // equality holds.
    EXPECT_EQ(v, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive()) << "auto-kill removes a completed tween";
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
    float v = 0;
    int started = 0;
    FloatTween(v, 10, 1).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(9);  // 0.45 s: still waiting, nothing written
    v = 4;      // changed during the delay: the tween must start from here
    EXPECT_EQ(started, 0);
    Frames(2);  // 0.55 s: started 0.05 s ago
    EXPECT_EQ(started, 1);
    // 0.05 s into the 4 to 10 run gives 4.3. A start value read at creation would give 0.5 here.
    EXPECT_NEAR(v, 4 + 6 * 0.05f, 1e-4f);
    Frames(9);  // 1.0 s: half way
    EXPECT_NEAR(v, 7, 1e-4f);
    Frames(20);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, StepReturnsTheTimeItDidNotUse) {
    float v = 0;
    // Auto-kill is off so that the tween can still be stepped and asked after it completes.
    TweenHandle h = FloatTween(v, 1, 1).SetAutoKill(false);
    // Lock gives access to the tween itself, so it can be stepped without the world and the
    // leftover time can be read.
    auto t = h.Lock();
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->Step(0.6), 0.0);
    // 0.6 + 0.6 is 1.2 s against a duration of 1 s, which leaves 0.2 s unused.
    EXPECT_NEAR(t->Step(0.6), 0.2, 1e-12);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_DOUBLE_EQ(t->Step(0.3), 0.3);  // nothing left to play
    // Apply still writes the value on a complete tween. With an end of 1 and a duration of 1, 0.25
    // comes back as the value itself.
    t->Apply(0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
}

// One row of the loop table. Frames times 0.05 s, divided by the 0.2 s loop, gives the loop
// position: 5 frames are 0.25 s, a quarter into the second loop.
struct LoopCase {
    const char* name;
    // -1 loops without end.
    int loops;
    LoopType type;
    int frames;      // of 0.05 s
    float expected;  // value of a 0 -> 1 linear tween of 0.2 s per loop
    bool complete;
};

TEST_F(TweenTest, LoopTypes) {
    const LoopCase cases[] = {
        {"yoyo even ends at start", 2, LoopType::Yoyo, 9, 0, true},
        {"yoyo odd ends at end", 3, LoopType::Yoyo, 13, 1, true},
        {"yoyo backward half", 2, LoopType::Yoyo, 6, 0.5f, false},
        {"restart ends at end", 2, LoopType::Restart, 9, 1, true},
        {"restart second loop from start", 2, LoopType::Restart, 5, 0.25f, false},
        {"incremental accumulates", 3, LoopType::Incremental, 13, 3, true},
        {"incremental mid second loop", 3, LoopType::Incremental, 6, 1.5f, false},
        {"forever keeps going", -1, LoopType::Yoyo, 401, 0.25f, false},
    };
    for (const auto& c : cases) {
        float v = 0;
        TweenHandle h = FloatTween(v, 1, 0.2f).SetLoops(c.loops, c.type).SetAutoKill(false);
        Frames(c.frames);
        EXPECT_NEAR(v, c.expected, 1e-4f) << c.name;
        EXPECT_EQ(h.IsComplete(), c.complete) << c.name;
        // The setter refers to v of this iteration, so a kept or endless tween must be gone before
        // v leaves scope.
        h.Kill();
    }
}

TEST_F(TweenTest, ShakeOfSixYoyoLoopsEndsWhereItBegan) {
    float x = 30;
    int steps = 0;
    FloatTween(x, 35, 0.1f).SetLoops(6, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Frames(12, 1.0f / 60);  // 0.2 s: two loops, out and back
    // Twelve steps of 1/60 s may sum to just under or over 0.2 s, so this check needs a tolerance.
    EXPECT_NEAR(x, 30, 1e-3f);
    Frames(30, 1.0f / 60);
    // 42 frames are 0.7 s, past the 0.6 s of all six loops. An even yoyo count ends exactly on the
    // start value.
    EXPECT_EQ(x, 30);
    EXPECT_EQ(steps, 6);
}

TEST_F(TweenTest, CallbacksFireInOrderWithinOneStep) {
    float v = 0;
    TweenHandle h = FloatTween(v, 1, 0.1f)
                        .SetLoops(2)
                        .OnStart([&] { log.push_back("start"); })
                        .OnUpdate([&] { log.push_back("update:" + std::to_string(v)); })
                        .OnStepComplete([&] { log.push_back("step"); })
                        .OnComplete([&] { log.push_back("complete"); });
    world.Step(0.05f);
    world.Step(0.2f);  // finishes both loops at once
    // The second step crosses both loop ends. The update fires once per step, with the final
    // value, while the step callback fires once for each loop finished, the last one included, and
    // before the complete callback.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update:0.500000", "update:1.000000", "step",
                                             "step", "complete"}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresOnce) {
    float v = 0;
    int completes = 0, starts = 0;
    TweenHandle h = FloatTween(v, 10, 1)
                        .SetDelay(1)
                        .SetLoops(2, LoopType::Yoyo)
                        .OnStart([&] { ++starts; })
                        .OnComplete([&] { ++completes; });
    v = 2;  // the start is read by Complete itself: the tween never started
    h.Complete();
    // Start 2, out to 10 and back to 2.
    EXPECT_EQ(v, 2) << "an even yoyo ends at its start";
    // OnStart still fires, although the delay has not run out.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    h.Complete().Kill().Restart().Pause();  // dead handle: all no-ops
    Frames(40);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompleteOnEndlessLoopsDoesNothing) {
    float v = 0;
    int completes = 0;
    TweenHandle h = FloatTween(v, 1, 0.2f).SetLoops(-1).OnComplete([&] { ++completes; });
    Frames(2);
    // Endless loops have no last value to jump to, so the tween plays on from 0.1 s of its 0.2 s
    // loop.
    h.Complete();
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_EQ(h.Duration(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillStopsSilentlyOrCompletesFirst) {
    float a = 0, b = 0;
    int callbacks = 0;
    TweenHandle ha =
        FloatTween(a, 1, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    TweenHandle hb = FloatTween(b, 1, 1).OnComplete([&] { ++callbacks; });
    Frames(4);
    // The first tween has already counted its updates, so later checks compare against this
    // snapshot.
    int before = callbacks;
    ha.Kill();
    hb.Kill(true);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(callbacks, before + 1);  // only hb's OnComplete
    Frames(30);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
    EXPECT_EQ(callbacks, before + 1);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
    // A dead handle answers 0 rather than the 0.2 s the tween had played.
    EXPECT_EQ(ha.Elapsed(), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    float v = 0;
    TweenHandle h = FloatTween(v, 1, 1);
    Frames(4);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // 2 s of paused frames would have finished the tween if they counted.
    Frames(40);
    EXPECT_NEAR(v, 0.2f, 1e-4f);
    h.Play();
    Frames(10);
    EXPECT_NEAR(v, 0.7f, 1e-4f);
    // Only the 4 + 10 frames that were played count as elapsed.
    EXPECT_NEAR(h.Elapsed(), 0.7f, 1e-4f);
}

TEST_F(TweenTest, KeptTweenRestartsFromItsFirstStartValue) {
    float s = 1;
    int completes = 0;
    TweenHandle h =
        FloatTween(s, 1.2f, 0.1f).SetLoops(2, LoopType::Yoyo).SetAutoKill(false).OnComplete([&] {
            ++completes;
        });
    Frames(5);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FLOAT_EQ(s, 1);
    h.Play();  // a complete tween stays complete
    EXPECT_FALSE(h.IsPlaying());
    s = 5;  // Restart does not read the start again
    h.Restart();
    // Restart writes the remembered start value at once, before any step.
    EXPECT_FLOAT_EQ(s, 1);
    EXPECT_TRUE(h.IsPlaying());
    Frames(2);
    EXPECT_NEAR(s, 1.2f, 1e-4f);
    Frames(3);
    // The second run completes as well: 5 frames are 0.25 s against two loops of 0.1 s.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    float y = 452;
    // 452 - 200 = 252; read as an absolute end, the tween would stop at -200.
    FloatTween(y, -200, 0.5f).SetRelative();
    Frames(11);
    EXPECT_FLOAT_EQ(y, 252);
}

TEST_F(TweenTest, CurveEaseShapesProgress) {
    float v = 0;
    AnimationCurve curve({{0, 0}, {0.5f, 1}, {1, 0.5f}}, AnimationCurve::Interpolation::Linear);
    FloatTween(v, 10, 1).SetEase(curve);
    Frames(10);
    // Half way the curve is at its peak of 1, so v is already at the full 10. Past the end the
    // curve has fallen to 0.5, which gives 5.
    EXPECT_NEAR(v, 10, 1e-3f);
    Frames(15);
    EXPECT_NEAR(v, 5, 1e-3f) << "the curve's last value decides where the tween ends";
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0;
    // Calls ToFloat directly because FloatTween would replace the default ease. Out-quad at half
    // time is 1 - 0.5 * 0.5 = 0.75.
    Tweens::ToFloat([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Frames(10);
    EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, ColorAndVectorValuesLerpPerComponent) {
    Color c{1, 0, 0, 1};
    Vector2 p{0, 0};
    Tweens::ToColor([&] { return c; }, [&](Color x) { c = x; }, Color{0, 1, 0, 0}, 1)
        .SetEase(Ease::Linear);
    // The 2 s delay keeps this tween from writing c until the 1 s colour tween is over.
    Tweens::ToAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.5f, 1).SetDelay(2);
    Tweens::ToVector2([&] { return p; }, [&](Vector2 x) { p = x; }, Vector2{10, -10}, 1)
        .SetEase(Ease::Linear);
    Frames(10);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, -5, 1e-4f);
    Frames(15);
    // At 1.25 s the colour tween has ended, so nothing overwrites this change.
    c.r = 0.3f;  // the alpha tween (from 2 s) leaves the other channels alone
    Frames(35);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.3f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStep) {
    float v = 0;
    int completes = 0;
    FloatTween(v, 3, 0).OnComplete([&] { ++completes; });
    // Loops of zero length never use up a step's time, so it also matters that Step returns at
    // all.
    TweenHandle forever = FloatTween(v, 3, 0).SetLoops(-1);
    world.Step(0.01f);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(completes, 1);
    Frames(3);
    EXPECT_TRUE(forever.IsPlaying());
}
