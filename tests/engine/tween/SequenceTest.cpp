/*
 * Builds tween timelines, advances them in fixed frames of 0.05 s and checks the animated locals
 * at chosen times. A sequence is configured through its handle first; once the world has stepped,
 * it drives its children itself and their values land in the test's own variables. Later frames
 * write to those variables, so they have to stay alive while frames run. Many checks sit one frame
 * before and after an event to pin down its time.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {
class SequenceTest : public TweenFixture {};
}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
    float a = 0, b = 0, c = 0, d = 0;
    int completes = 0;
    SequenceHandle seq = Tweens::NewSequence();
    seq.Append(FloatTween(a, 1, 1))                    // 0 .. 1
        .AppendInterval(0.5f)                          // 1 .. 1.5
        .AppendCallback([&] { log.push_back("cb"); })  // 1.5
        .Append(FloatTween(b, 1, 1))                   // 1.5 .. 2.5
        .Join(FloatTween(c, 1, 0.5f))                  // 1.5 .. 2
        .Insert(0.25f, FloatTween(d, 1, 0.5f))         // 0.25 .. 0.75
        .OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Frames(4);  // 0.2
    EXPECT_NEAR(a, 0.2f, 1e-4f);
    EXPECT_EQ(d, 0);
    Frames(2);  // 0.3
    EXPECT_NEAR(d, 0.1f, 1e-4f);
    Frames(23);  // 1.45
    EXPECT_EQ(a, 1);
    EXPECT_EQ(d, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b, 0);
    Frames(2);  // 1.55
    EXPECT_EQ(log, std::vector<std::string>{"cb"});
    EXPECT_NEAR(b, 0.05f, 1e-4f);
    EXPECT_NEAR(c, 0.1f, 1e-4f);
    Frames(18);  // 2.45
    EXPECT_EQ(completes, 0);
    Frames(2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PrependShiftsEverythingLater) {
    float a = 0, b = 0;
    SequenceHandle seq = Tweens::NewSequence();
    // Each prepend moves what is already there: the interval puts a at 0.5, then b takes 0 to 0.25
    // and pushes a to 0.75, giving 0.25 + 0.5 + 1 = 1.75.
    seq.Append(FloatTween(a, 1, 1)).PrependInterval(0.5f).Prepend(FloatTween(b, 1, 0.25f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Frames(4);  // 0.2
    EXPECT_NEAR(b, 0.8f, 1e-4f);
    Frames(10);  // 0.7: a starts at 0.75
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    Frames(2);  // 0.8
    EXPECT_NEAR(a, 0.05f, 1e-4f);
}

TEST_F(SequenceTest, StepsChainStartValuesAndRestartLoopsRewindToTheFirst) {
    float s = 1;
    SequenceHandle seq = Tweens::NewSequence();
    // Both tweens drive s, so the second has to read its start value when its turn comes; read at
    // creation, it would run from 1 and give 2 at 0.75 instead of 2.5.
    seq.Append(FloatTween(s, 2, 0.5f)).Append(FloatTween(s, 3, 0.5f)).SetLoops(2);
    Frames(15);  // 0.75: second step, which started from the first's end
    EXPECT_NEAR(s, 2.5f, 1e-4f);
    Frames(10);  // 1.25: second loop, first step again from the first start value
    EXPECT_NEAR(s, 1.5f, 1e-4f);
    Frames(20);
    EXPECT_EQ(s, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, EndlessPulseKeepsLoopingAfterManyCycles) {
    Vector3 scale{1, 1, 1};
    auto step = [&](Vector3 to, float d, Ease e) {
        return Tweens::ToVector3([&] { return scale; }, [&](Vector3 v) { scale = v; }, to, d)
            .SetEase(e);
    };
    int cycles = 0;
    SequenceHandle seq = Tweens::NewSequence();
    seq.Append(step({1.2f, 0.8f, 1}, 0.4f, Ease::InBack))
        .Append(step({0.8f, 1.2f, 1}, 0.4f, Ease::InBack))
        .Append(step({1.15f, 0.85f, 1}, 0.3f, Ease::InBack))
        .Append(step({0.85f, 1.15f, 1}, 0.3f, Ease::InBack))
        .Append(step({1, 1, 1}, 0.2f, Ease::OutBack))
        .SetLoops(-1)
        .OnStepComplete([&] { ++cycles; });
    Frames(12);  // 0.6 s into the first cycle
    Vector3 firstCycle = scale;
    // The five steps add up to 1.6 s, or 32 frames, so whole cycles bring the scale back to the
    // phase stored above. The tolerance leaves room for rounding built up over 3200 frames.
    Frames(32 * 100);  // 100 cycles of 1.6 s later: same phase
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_EQ(cycles, 100);
    EXPECT_NEAR(scale.x, firstCycle.x, 1e-3f);
    EXPECT_NEAR(scale.y, firstCycle.y, 1e-3f);
    EXPECT_NEAR(seq.Elapsed(false), 0.6f, 1e-3f);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackToTheStart) {
    float angle = 0;
    int ticks = 0;
    SequenceHandle seq = Tweens::NewSequence();
    seq.Append(FloatTween(angle, -30, 0.1f))
        .Append(FloatTween(angle, 15, 0.1f))
        .AppendCallback([&] { ++ticks; })
        .AppendInterval(0.2f)
        .SetLoops(-1, LoopType::Yoyo);
    Frames(8);  // 0.4: forward pass done
    EXPECT_FLOAT_EQ(angle, 15);
    EXPECT_EQ(ticks, 1);
    // 0.25 into the backward pass is 0.4 - 0.25 = 0.15 on the timeline, half way between -30 and
    // 15, hence -7.5.
    Frames(5);  // 0.65: timeline back at 0.15
    EXPECT_NEAR(angle, -7.5f, 1e-3f);
    Frames(3);  // 0.8: back at the start
    EXPECT_NEAR(angle, 0, 1e-3f);
    EXPECT_EQ(ticks, 1) << "callbacks fire only on forward passes";
    Frames(2);  // 0.9: forward again
    EXPECT_NEAR(angle, -30, 1e-3f);
    // Starts inside the third pass, which has not yet reached its callback, so passes 3, 5 and so
    // on up to 51 add 25 ticks to the first one.
    Frames(8 * 49);  // 49 more passes: 25 forward
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_EQ(ticks, 26);
}

TEST_F(SequenceTest, CallbacksFireOncePerLoopInTimelineOrder) {
    float a = 0, b = 0;
    SequenceHandle seq = Tweens::NewSequence();
    seq.AppendCallback([&] { log.push_back("begin"); })
        .Append(FloatTween(a, 1, 0.2f).OnComplete([&] { log.push_back("a"); }))
        .AppendCallback([&] { log.push_back("mid"); })
        .Append(FloatTween(b, 1, 0.2f).OnComplete([&] { log.push_back("b"); }))
        .SetLoops(2)
        .OnStepComplete([&] { log.push_back("loop"); })
        .OnComplete([&] { log.push_back("done"); });
    // Two loops of 0.4 s fit in this step. Children and callbacks of both loops run before the two
    // step-complete calls, so those are reported together at the end and not between the loops.
    world.Step(2.0f);  // everything in one big step
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "a", "mid", "b", "begin", "a", "mid", "b",
                                             "loop", "loop", "done"}));
}

TEST_F(SequenceTest, CompleteAndKillReachTheChildren) {
    float a = 0, b = 0;
    int inner = 0, outer = 0;
    TweenHandle ta = FloatTween(a, 1, 1);
    SequenceHandle seq = Tweens::NewSequence();
    seq.Append(ta).AppendCallback([&] { ++inner; }).Append(FloatTween(b, 5, 1)).OnComplete([&] {
        ++outer;
    });
    Frames(2);
    // Both calls have no effect on an owned child: it is still playing and, a little later, is
    // finished through its parent.
    ta.Complete().Pause();  // the sequence controls its children
    EXPECT_TRUE(ta.IsPlaying());
    seq.Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(inner, 0) << "no nested callbacks without withCallbacks";
    EXPECT_EQ(outer, 1);
    EXPECT_FALSE(ta.IsActive());

    float c = 0;
    TweenHandle tc = FloatTween(c, 1, 1);
    SequenceHandle seq2 = Tweens::NewSequence();
    seq2.Append(tc).AppendCallback([&] { ++inner; });
    seq2.Complete(true);
    EXPECT_EQ(inner, 1);

    float d = 0;
    TweenHandle td = FloatTween(d, 1, 1);
    SequenceHandle seq3 = Tweens::NewSequence();
    seq3.Append(td);
    Frames(4);
    // Killing leaves the value where the fourth frame put it, 4 * 0.05 = 0.2, with no jump to the
    // end or back to the start.
    seq3.Kill();
    EXPECT_FALSE(td.IsActive());
    Frames(10);
    EXPECT_NEAR(d, 0.2f, 1e-4f);
}

TEST_F(SequenceTest, PausedSequenceHoldsItsChildren) {
    float a = 0;
    SequenceHandle seq = Tweens::NewSequence();
    seq.Append(FloatTween(a, 1, 1));
    Frames(4);
    seq.Pause();
    Frames(10);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
    seq.Play();
    Frames(4);
    EXPECT_NEAR(a, 0.4f, 1e-4f);
}

TEST_F(SequenceTest, RefusesChangesAfterStartAndDoubleOwnership) {
    std::vector<std::string> warnings;
    int sub = Log::Subscribe([&](const std::string& m, const std::string&, LogLevel level) {
        if (level == LogLevel::Warning) warnings.push_back(m);
    });
    float a = 0, b = 0;
    TweenHandle ta = FloatTween(a, 1, 1);
    SequenceHandle one = Tweens::NewSequence();
    SequenceHandle two = Tweens::NewSequence();
    one.Append(ta);
    two.Append(ta);  // already owned by `one`
    EXPECT_FLOAT_EQ(two.Duration(), 0);
    Frames(1);
    // One frame has started the sequence, so this append is refused and the duration stays 1; with
    // the double ownership above that makes two warnings.
    one.Append(FloatTween(b, 1, 1));
    EXPECT_FLOAT_EQ(one.Duration(), 1);
    EXPECT_EQ(warnings.size(), 2u);
    // The subscriber writes to the local vector, so it has to be removed before that vector goes
    // out of scope.
    Log::Unsubscribe(sub);
}

TEST_F(SequenceTest, NestedSequenceAndChildDelayAndLoopsCountInTheLayout) {
    float a = 0, b = 0;
    SequenceHandle inner = Tweens::NewSequence();
    // The delay counts once and the loop length twice: 0.1 + 2 * 0.2 = 0.5, so b starts at 0.5 and
    // the outer sequence lasts 1.
    inner.Append(FloatTween(a, 1, 0.2f).SetDelay(0.1f).SetLoops(2, LoopType::Yoyo));
    SequenceHandle outer = Tweens::NewSequence();
    outer.Append(inner).Append(FloatTween(b, 1, 0.5f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Frames(4);  // 0.2: child 0.1 into its first loop
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    Frames(4);  // 0.4: back on its way
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0);
    Frames(4);  // 0.6
    EXPECT_EQ(a, 0);
    EXPECT_NEAR(b, 0.2f, 1e-4f);
}

TEST_F(SequenceTest, InfiniteChildPlaysOneLoop) {
    float a = 0;
    SequenceHandle seq = Tweens::NewSequence();
    // An endless child would leave the sequence without a finite length, so it is laid out as one
    // loop of 0.5.
    seq.Append(FloatTween(a, 1, 0.5f).SetLoops(-1));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
}

TEST_F(SequenceTest, RestartRewindsChildrenAndRearmsCallbacks) {
    float a = 0, b = 0;
    int calls = 0;
    SequenceHandle seq = Tweens::NewSequence();
    seq.Append(FloatTween(a, 1, 0.5f))
        .AppendCallback([&] { ++calls; })
        .Append(FloatTween(b, 1, 0.5f))
        .SetAutoKill(false);
    Frames(15);  // 0.75
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    // Rewinds both children at once, before another frame runs; the 11 frames that follow are 0.55
    // s, enough to pass the callback at 0.5 again.
    seq.Restart();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Frames(11);
    EXPECT_EQ(calls, 2);
    Frames(20);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(b, 1);
}
