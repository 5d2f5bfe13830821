// Timed routines, delayed calls and async tasks.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Checks when suspended work resumes, using the engine's frame stepping in place of real waiting.
// Runner supplies the routines and records the frame or step each one reaches; the fixture starts
// them on a runner object and advances the engine by a known number of frames. The expected
// numbers rest on sixty frames per second, so 0.1 seconds is 6 frames. The later tests do the same
// for async tasks, which write to a log owned by the test and end by completion, by cancellation
// or with the engine.
class Runner : public Behaviour {
    ENGINE_COMPONENT(Runner)
public:
    // -1 means not resumed yet; it cannot be mistaken for a frame number.
    int64_t resumedFrame = -1;
    int steps = 0;
    int hides = 0;
    bool flag = false;

    Routine WaitThenMark(float seconds, bool realtime = false) {
        if (realtime)
            co_await Wait::SecondsRealtime(seconds);
        else
            co_await Wait::Seconds(seconds);
        resumedFrame = Time::frameCount();
    }
    // Never finishes by itself, so it ends only when it is stopped or its owner goes inactive or
    // away.
    Routine Counter() {
        for (;;) {
            ++steps;
            co_await Wait::NextFrame();
        }
    }
    Routine Inner() {
        co_await Wait::Seconds(0.1f);
        ++steps;
    }
    Routine Outer() {
        co_await Inner();
        co_await Inner();
        resumedFrame = Time::frameCount();
    }
    Routine WaitFlag() {
        // The condition reads flag through this each time it is checked, so a change made between
        // frames is seen on the next one.
        co_await Wait::Until([this] { return flag; });
        resumedFrame = Time::frameCount();
    }
    // Invoke reaches methods by name through this function. Returning false reports an unknown
    // name, which ends in the logged warning the Invoke test looks for.
    bool CallMethodByName(std::string_view m) override {
        if (m == "Hide") {
            ++hides;
            return true;
        }
        return false;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in declaration order, so this must stay below engine: the object is
    // created in an engine that already exists.
    Runner* runner = SceneObject::Create("runner")->AddComponent<Runner>();
};

} // namespace

TEST_F(RoutineTest, HalfSecondAtSixtyFramesResumesOnFrameThirty) {
    runner->StartCoroutine(runner->WaitThenMark(0.5f));
    // Half a second is 30 frames, so 29 frames must leave the routine waiting and the next step
    // must resume it.
    engine.RunFrames(29);
    EXPECT_EQ(runner->resumedFrame, -1);
    engine.Step();
    EXPECT_EQ(runner->resumedFrame, 30);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnly) {
    runner->StartCoroutine(runner->WaitThenMark(0.5f));
    auto* other = SceneObject::Create("rt")->AddComponent<Runner>();
    other->StartCoroutine(other->WaitThenMark(0.5f, true));
    // Scaled time stands still for the next 60 frames while the realtime wait ends on frame 30.
    // Once the scale is back to 1, the scaled wait still needs its full 30 frames: 60 + 30 = 90.
    Time::setTimeScale(0.0f);
    engine.RunFrames(60);
    EXPECT_EQ(runner->resumedFrame, -1);
    EXPECT_EQ(other->resumedFrame, 30);
    Time::setTimeScale(1.0f);
    engine.RunFrames(30);
    EXPECT_EQ(runner->resumedFrame, 90);
}

TEST_F(RoutineTest, RoutineRunsAtOnceUntilItsFirstWait) {
    runner->StartCoroutine(runner->Counter());
    EXPECT_EQ(runner->steps, 1);
    engine.RunFrames(3);
    // One step inside StartCoroutine plus one for each of three frames.
    EXPECT_EQ(runner->steps, 4);
}

TEST_F(RoutineTest, NestedRoutinesRunInSequence) {
    runner->StartCoroutine(runner->Outer());
    // 0.1 s = 6 frames, twice.
    engine.RunFrames(11);
    // The first Inner ends on frame 6 and the second starts its wait in that same frame, ending on
    // 12. A frame lost between the two would move the end to 13.
    EXPECT_EQ(runner->steps, 1);
    engine.Step();
    EXPECT_EQ(runner->steps, 2);
    EXPECT_EQ(runner->resumedFrame, 12);
}

TEST_F(RoutineTest, StopEndsTheRoutineAndWhatItWaitsOn) {
    RoutineHandle h = runner->StartCoroutine(runner->Outer());
    EXPECT_TRUE(h.IsRunning());
    engine.RunFrames(2);
    // Stopped 2 frames into the first Inner's 6. The later 20 frames would let Inner count a step
    // if stopping ended just the outer routine.
    runner->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    engine.RunFrames(20);
    EXPECT_EQ(runner->steps, 0);
    runner->StopCoroutine(h); // stopping twice is harmless
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
    RoutineHandle h = runner->StartCoroutine(runner->Counter());
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    runner->gameObject()->SetActive(true);
    // The object has to be active again first, since starting a routine on an inactive one is
    // refused.
    h = runner->StartCoroutine(runner->WaitThenMark(0.2f));
    engine.Step();
    // The wait is 12 frames long and only one has passed, so the 20 frames that follow run beyond
    // its due time. After this the test uses the handle and no longer touches runner.
    Object::Destroy(runner->gameObject());
    engine.RunFrames(20); // the owner is gone mid-wait: nothing resumes, nothing crashes
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    runner->gameObject()->SetActive(false);
    RoutineHandle h = runner->StartCoroutine(runner->Counter());
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Coroutine couldn't be started"));
}

TEST_F(RoutineTest, UntilChecksEveryFrame) {
    runner->StartCoroutine(runner->WaitFlag());
    engine.RunFrames(5);
    EXPECT_EQ(runner->resumedFrame, -1);
    runner->flag = true;
    // The flag was set between frames 5 and 6, so the check on frame 6 is the first to see it.
    engine.Step();
    EXPECT_EQ(runner->resumedFrame, 6);
}

TEST_F(RoutineTest, InvokeByNameOnScaledTime) {
    runner->Invoke("Hide", 0.5f);
    EXPECT_TRUE(runner->IsInvoking("Hide"));
    engine.RunFrames(29);
    EXPECT_EQ(runner->hides, 0);
    engine.Step();
    EXPECT_EQ(runner->hides, 1);
    EXPECT_FALSE(runner->IsInvoking());

    // Called on frame 30 with no delay, so the first call comes on frame 31. Later calls are timed
    // from the start and not from that first call: 0.1 s on is frame 36, then 42. With the earlier
    // one that makes 4.
    runner->InvokeRepeating("Hide", 0.0f, 0.1f);
    engine.RunFrames(13);
    EXPECT_EQ(runner->hides, 4); // frames 31, 36 and 42
    runner->CancelInvoke("Hide");
    // Long enough for the calls due on frames 48, 54 and 60, had the repeat survived.
    engine.RunFrames(20);
    EXPECT_EQ(runner->hides, 4);

    runner->Invoke("Missing", 0.0f);
    engine.Step();
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "no method named 'Missing'"));
}

// --- async tasks

namespace {
// The tasks hold this by reference, so it has to outlive any task that may still write to it.
struct TaskLog {
    int before = 0, after = 0, afterInner = 0;
    int64_t frame = -1;
};

Task DelayThenMark(TaskLog& log, int ms, CancellationToken ct) {
    ++log.before;
    // A cancelled wait ends the task here, so nothing below this line runs.
    co_await Async::Delay(ms, ct);
    ++log.after;
    log.frame = Time::frameCount();
}

Task Outer(TaskLog& log, CancellationToken ct) {
    // Cancellation of the inner task passes through this await and ends the outer one too, leaving
    // afterInner at 0.
    co_await DelayThenMark(log, 100, ct);
    ++log.afterInner;
}
} // namespace

TEST_F(RoutineTest, TaskDelayInMilliseconds) {
    TaskLog log;
    DelayThenMark(log, 500, {}).Forget();
    EXPECT_EQ(log.before, 1); // runs at once up to the first wait
    engine.RunFrames(29);
    EXPECT_EQ(log.after, 0);
    engine.Step();
    EXPECT_EQ(log.frame, 30);
}

TEST_F(RoutineTest, CancelledWaitEndsTheTaskAndItsAwaiterQuietly) {
    TaskLog log;
    CancellationTokenSource cts;
    Task t = Outer(log, cts.Token());
    engine.RunFrames(2);
    // Cancelled 2 frames into a 6-frame delay. The status becomes Canceled and no task error is
    // logged, as cancelling is not a failure.
    cts.Cancel();
    cts.Cancel(); // twice: no effect
    engine.RunFrames(20);
    EXPECT_EQ(log.after, 0);
    EXPECT_EQ(log.afterInner, 0);
    EXPECT_EQ(t.status(), TaskStatus::Canceled);
    EXPECT_EQ(Debug::Count(LogLevel::Error, "task"), 0u);
}

TEST_F(RoutineTest, AlreadyCancelledTokenEndsAtTheFirstWait) {
    TaskLog log;
    CancellationTokenSource cts;
    cts.Cancel();
    Task t = DelayThenMark(log, 10, cts.Token());
    // Complete without a single engine step: the body runs up to its first wait, finds the token
    // cancelled and ends there.
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(log.before, 1);
    EXPECT_EQ(log.after, 0);
}

TEST_F(RoutineTest, AwaitedTaskCompletesBeforeItsAwaiterContinues) {
    TaskLog log;
    Task t = Outer(log, {});
    // 100 ms is 6 frames; the inner task and its awaiter both finish on the sixth.
    engine.RunFrames(6);
    EXPECT_EQ(log.after, 1);
    EXPECT_EQ(log.afterInner, 1);
    EXPECT_EQ(t.status(), TaskStatus::Succeeded);
}

TEST(TaskLifetime, PendingTasksEndWithTheEngine) {
    // A task left waiting when the engine goes away is ended, not leaked.
    auto engine2 = std::make_unique<Engine>();
    TaskLog log;
    DelayThenMark(log, 10000, {}).Forget();
    // Ends the task while log still exists. As log is declared after engine2, leaving this to the
    // end of the scope would destroy log first.
    engine2.reset();
    EXPECT_EQ(log.after, 0);
}
