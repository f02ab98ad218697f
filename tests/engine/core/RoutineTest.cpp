/*
 * Checks coroutines that are started on a component and resumed by the world's frame steps.
 * Starting one runs it at once up to its first wait; after that the waits decide in which frame,
 * and at which point of it, the routine goes on. The tests step the world by exact amounts and
 * compare counters or logs that the routines write through references. They also cover how
 * routines end: by finishing, by a stop, by an exception, or with the object or component that
 * owns them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/LogCapture.h"

using namespace engine;

namespace {
// Has no behaviour of its own; it only serves as an owner to start routines on.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay the first member, because the object and its component below are created from it
    // in declaration order.
    World world;
    GameObject* object = world.CreateGameObject("Host");
    Host* host = object->AddComponent<Host>();
};

// The counter is taken by reference and written after the wait, so the caller's variable must live
// until the routine has finished or been stopped.
Routine WaitThenMark(float seconds, bool realtime, int& marks) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    ++marks;
}
}  // namespace

TEST_F(RoutineTest, WaitForSecondsFiresOnFirstFrameAtOrAfterDeadline) {
    int marks = 0;
    host->StartRoutine(WaitThenMark(1.0f, false, marks));
    // Frames of 0.05 s bring the clock to 0.95 s, and the single step that follows brings it to
    // 1.0 s.
    world.Advance(0.95f, 0.05f);
    EXPECT_EQ(marks, 0) << "0.95 s must not fire a 1 s wait";
    world.Step(0.05f);
    EXPECT_EQ(marks, 1) << "the frame reaching 1.0 s fires it";
    world.Step(0.05f);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, SixtyFramesOfSixtiethFireOneSecond) {
    int marks = 0;
    host->StartRoutine(WaitThenMark(1.0f, false, marks));
    // A 60th of a second has no exact float form, so the summed time need not land on 1.0 exactly.
    // The wait must still end on frame 60, not on frame 61, and frame 59 at about 0.983 s is too
    // early.
    for (int i = 0; i < 59; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(marks, 0);
    world.Step(1.0f / 60);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    int scaled = 0, real = 0;
    // With a scale of 0 the game clock stands still, so the scaled wait can never end while the
    // real-time one does.
    world.time().timeScale = 0;
    host->StartRoutine(WaitThenMark(1.0f, false, scaled));
    host->StartRoutine(WaitThenMark(1.0f, true, real));
    world.Advance(1.05f, 0.05f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndNextFrameWaitsAFrame) {
    std::vector<long long> frames;
    // World and list come in as parameters because the coroutine frame keeps those. Captures would
    // stay in the lambda object, which would then have to outlive the routine.
    auto body = [](World& w, std::vector<long long>& out) -> Routine {
        out.push_back(w.time().frameCount);
        co_await NextFrame{};
        out.push_back(w.time().frameCount);
        co_await NextFrame{};
        out.push_back(w.time().frameCount);
    };
    host->StartRoutine(body(world, frames));
    // Frame 0 is recorded before any step, which shows that the first part runs inside
    // StartRoutine.
    EXPECT_EQ(frames, (std::vector<long long>{0}));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(frames, (std::vector<long long>{0, 1, 2}));
    // A routine that runs to its end is dropped from the count.
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineResumesCallerWhenDone) {
    std::vector<std::string> log;
    auto child = [](std::vector<std::string>& l) -> Routine {
        l.push_back("child start");
        co_await WaitForSeconds{0.5f};
        l.push_back("child end");
    };
    // The capture of child is read after a wait, through the lambda object. This works because
    // parent is a local that lives until the end of the test.
    auto parent = [child](std::vector<std::string>& l) -> Routine {
        l.push_back("parent start");
        co_await child(l);
        l.push_back("parent after child");
        co_await child(l);
        l.push_back("parent end");
    };
    host->StartRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // When the first child's wait ends, control passes through the child's end, back into the
    // parent and on into the second child within one step, so three entries are added to the two
    // already there.
    world.Advance(0.5f, 0.1f);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[2], "child end");
    EXPECT_EQ(log[3], "parent after child");
    EXPECT_EQ(log[4], "child start") << "the second child starts in the same step";
    world.Advance(0.5f, 0.1f);
    EXPECT_EQ(log.back(), "parent end");
}

TEST_F(RoutineTest, RoutineStopsWithItsObjectAndOnDeactivation) {
    int marks = 0;
    host->StartRoutine(WaitThenMark(0.5f, false, marks));
    // Deactivation ends the routine for good instead of pausing it: after reactivation a full
    // second passes and the mark is still missing.
    object->SetActive(false);
    world.Advance(1.0f);
    object->SetActive(true);
    world.Advance(1.0f);
    EXPECT_EQ(marks, 0);

    host->StartRoutine(WaitThenMark(0.5f, false, marks));
    // The object itself goes only at the end of a frame, yet its routine must not get as far as
    // its mark.
    world.Destroy(object);
    world.Advance(1.0f);
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndStartOnInactiveObject) {
    int marks = 0;
    RoutineHandle h = host->StartRoutine(WaitThenMark(0.5f, false, marks));
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    world.Advance(1.0f);
    EXPECT_EQ(marks, 0);

    Log::SetEchoEnabled(false);
    object->SetActive(false);
    // On an active object a zero wait finishes inside StartRoutine, so a mark count that is still
    // 0 shows that the body never began. The returned handle can be asked even though nothing was
    // started.
    RoutineHandle none = host->StartRoutine(WaitThenMark(0.0f, false, marks));
    Log::SetEchoEnabled(true);
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(marks, 0);
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
    bool flag = false;
    int marks = 0;
    auto body = [](bool& f, int& m) -> Routine {
        // The condition holds a reference to the caller's flag, so a change made between two steps
        // is seen in the next one.
        co_await WaitUntil{[&f] { return f; }};
        ++m;
        co_await EndOfFrame{};
        ++m;
    };
    host->StartRoutine(body(flag, marks));
    world.Advance(0.5f);
    EXPECT_EQ(marks, 0);
    flag = true;
    world.Step(0.1f);
    EXPECT_EQ(marks, 2) << "end of frame is the same frame";
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheRoutine) {
    std::vector<std::string> messages;
    int sub = Log::Subscribe([&](const std::string& m, const std::string&, LogLevel level) {
        if (level == LogLevel::Exception) messages.push_back(m);
    });
    Log::SetEchoEnabled(false);
    int after = 0;
    auto body = [](int& a) -> Routine {
        // This wait moves the throw out of StartRoutine and into a frame step, where the world has
        // to catch it.
        co_await NextFrame{};
        throw std::runtime_error("boom");
        ++a;  // never reached
    };
    host->StartRoutine(body(after));
    world.Step(0.1f);
    // The extra step shows that the failed routine is not resumed or logged a second time.
    world.Step(0.1f);
    Log::SetEchoEnabled(true);
    Log::Unsubscribe(sub);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("boom"), std::string::npos);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterDelay) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.3f);
    // Five frames reach 0.25 s, short of the 0.3 s delay. The next two reach 0.35 s and cross it,
    // and the last second shows that the call does not repeat.
    world.Advance(0.25f, 0.05f);
    EXPECT_EQ(calls, 0);
    world.Advance(0.1f, 0.05f);
    EXPECT_EQ(calls, 1);
    world.Advance(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    auto body = [](World& w, GameObject* self) -> Routine {
        co_await NextFrame{};
        // The routine is still running when its owner is marked for destruction. Since removal
        // waits for the end of the frame, it can go on to its next wait before it is torn down.
        w.Destroy(self);
        co_await NextFrame{};
    };
    Ref<GameObject> ref(object);
    host->StartRoutine(body(world, object));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, FixedUpdateWaitResumesAfterTheNextFixedStep) {
    world.time().fixedDeltaTime = 0.1f;
    std::vector<long long> steps;
    auto body = [](World& w, std::vector<long long>& out) -> Routine {
        co_await FixedUpdate{};
        out.push_back(w.time().fixedStepCount);
        co_await FixedUpdate{};
        out.push_back(w.time().fixedStepCount);
    };
    host->StartRoutine(body(world, steps));
    // Two half steps add up to one fixed step of 0.1 s. The later 0.25 s frame holds two more,
    // numbers 2 and 3, and the recorded 2 shows that the wait ended after the first of them.
    world.Step(0.05f);
    EXPECT_TRUE(steps.empty()) << "no fixed step in a half-step frame";
    world.Step(0.05f);
    EXPECT_EQ(steps, (std::vector<long long>{1}));
    world.Step(0.25f);  // two fixed steps in one frame: the second wait takes the first
    EXPECT_EQ(steps, (std::vector<long long>{1, 2}));
}

// Only the scheduler resumes routines: a routine left out of it must be reported,
// not hang without a word.
TEST_F(RoutineTest, RoutineTheSchedulerNeverSeesIsLogged) {
    testsupport::LogCapture log(testsupport::LogCapture::Echo::Quiet);
    int marks = 0;
    { Routine forgotten = WaitThenMark(0.1f, false, marks); }
    EXPECT_TRUE(log.HasError("dropped without being started"));

    Routine byHand = WaitThenMark(0.1f, false, marks);
    // Release hands over the bare coroutine handle, so the Routine object no longer cleans it up
    // and the test has to destroy the frame itself.
    auto frame = byHand.Release();
    frame.resume();  // runs to its first wait, which nothing will ever end
    EXPECT_TRUE(log.HasError("will never be resumed"));
    // The world does not know this routine, so the passing of time cannot end its wait.
    world.Advance(1.0f);
    EXPECT_EQ(marks, 0);
    frame.destroy();

    // A routine refused by an inactive object is warned about once, not twice.
    const size_t errors = log.Errors().size();
    object->SetActive(false);
    host->StartRoutine(WaitThenMark(0.1f, false, marks));
    EXPECT_EQ(log.Errors().size(), errors);
    EXPECT_TRUE(log.HasPrefix("Routine not started", LogLevel::Warning));

    // Started and nested routines are not reported.
    object->SetActive(true);
    // The inner routine is awaited, not started on a component, and this counts as a proper start.
    auto outer = [](int& m) -> Routine { co_await WaitThenMark(0.1f, false, m); };
    host->StartRoutine(outer(marks));
    world.Advance(0.2f);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(log.Errors().size(), errors);
}

// Stopping goes by owner: deactivating one object or stopping one component's routines
// leaves every other routine running, including many started and finished meanwhile
// (the per-object list is swept as it grows).
TEST_F(RoutineTest, StoppingAnOwnersRoutinesLeavesTheOthersRunning) {
    GameObject* other = world.CreateGameObject("Other");
    Host* otherHost = other->AddComponent<Host>();
    // A second component on the same object, to tell a stop by component from a stop by object.
    Host* sibling = object->AddComponent<Host>();
    int finished = 0;
    // A zero wait ends without a frame step, so these hundred are already finished when the next
    // line checks them.
    for (int i = 0; i < 100; ++i) host->StartRoutine(WaitThenMark(0.0f, false, finished));
    EXPECT_EQ(finished, 100);
    int hostMarks = 0, siblingMarks = 0, otherMarks = 0;
    host->StartRoutine(WaitThenMark(0.5f, false, hostMarks));
    sibling->StartRoutine(WaitThenMark(0.5f, false, siblingMarks));
    otherHost->StartRoutine(WaitThenMark(0.5f, false, otherMarks));

    // Stops only what this component started; the sibling on the same object carries on.
    host->StopAllRoutines();
    world.Advance(0.6f);
    EXPECT_EQ(hostMarks, 0);
    EXPECT_EQ(siblingMarks, 1);
    EXPECT_EQ(otherMarks, 1);

    sibling->StartRoutine(WaitThenMark(0.5f, false, siblingMarks));
    otherHost->StartRoutine(WaitThenMark(0.5f, false, otherMarks));
    // Now the whole object is the target: the sibling's second routine is lost and its count stays
    // at 1, while the other object's count rises to 2.
    object->SetActive(false);
    world.Advance(0.6f);
    EXPECT_EQ(siblingMarks, 1);
    EXPECT_EQ(otherMarks, 2);
    EXPECT_EQ(world.RoutineCount(), 0u);
}
