#pragma once
// Async tasks: coroutines on the frame loop that start at once, wait in milliseconds or for frame
// points, and can be cancelled through tokens. A cancelled wait ends the task quietly, and a task that
// awaits a cancelled task ends quietly too. Nothing here blocks or uses threads.
//
//   engine::Task Task_AutoFill(engine::CancellationToken ct) {
//       co_await engine::Async::Delay(500, ct);
//       co_await engine::Async::NextFrame(ct);
//   }
//   Task_AutoFill(cts.Token()).Forget();
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Time.h"

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const { return state_ && *state_; }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> s) : state_(std::move(s)) {}
    std::shared_ptr<bool> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<bool>(false)) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    // Cancelling again does nothing.
    void Cancel() { *state_ = true; }
    bool IsCancellationRequested() const { return *state_; }
    // A fresh source (the old tokens stay cancelled if they were).
    void Reset() { state_ = std::make_shared<bool>(false); }

private:
    std::shared_ptr<bool> state_;
};

// Thrown inside a task at a cancelled wait and caught by the task itself; game code never sees it
// unless it catches it on purpose.
struct TaskCanceled {};

enum class TaskStatus : uint8_t { Pending, Succeeded, Canceled, Faulted };

class Task {
public:
    struct promise_type {
        TaskStatus status = TaskStatus::Pending;
        std::coroutine_handle<> continuation;
        int refs = 1; // the running coroutine itself (until it ends), plus every Task object
        Task get_return_object();
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() { status = TaskStatus::Succeeded; }
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h);
    struct AdoptRef {};
    Task(Handle h, AdoptRef) : h_(h) {}
    Task(const Task& o);
    Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Task& operator=(Task o) noexcept {
        std::swap(h_, o.h_);
        return *this;
    }
    ~Task();

    TaskStatus status() const { return h_ ? h_.promise().status : TaskStatus::Succeeded; }
    bool IsCompleted() const { return status() != TaskStatus::Pending; }
    // Fire and forget: the task keeps running on the frame loop without this object.
    void Forget() { *this = Task(); }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) { h_.promise().continuation = awaiting; }
    // A cancelled or failed task ends its awaiter quietly as well.
    void await_resume() const {
        if (status() == TaskStatus::Canceled || status() == TaskStatus::Faulted) throw TaskCanceled{};
    }

private:
    Handle h_;
};

namespace Async {

enum class WaitPoint : uint8_t { Delay, Realtime, NextFrame, EndOfFrame, Until, FixedStep };

struct WaitAwaiter {
    WaitPoint point;
    Ticks duration = 0;
    CancellationToken token;
    std::function<bool()> until;
    bool canceled = false;
    bool await_ready() const {
        if (token.IsCancellationRequested()) return true;
        return point == WaitPoint::Until && until && until();
    }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {
        if (canceled || token.IsCancellationRequested()) throw TaskCanceled{};
    }
};

// Milliseconds of scaled game time (held by a time scale of 0), or of real time when ignoreTimeScale.
inline WaitAwaiter Delay(int milliseconds, CancellationToken ct = {}, bool ignoreTimeScale = false) {
    return {ignoreTimeScale ? WaitPoint::Realtime : WaitPoint::Delay,
            static_cast<Ticks>(milliseconds) * (TicksPerSecond / 1000),
            std::move(ct),
            {}};
}
inline WaitAwaiter DelaySeconds(float seconds, CancellationToken ct = {}, bool ignoreTimeScale = false) {
    return {
        ignoreTimeScale ? WaitPoint::Realtime : WaitPoint::Delay, SecondsToTicks(seconds), std::move(ct), {}};
}
inline WaitAwaiter NextFrame(CancellationToken ct = {}) {
    return {WaitPoint::NextFrame, 0, std::move(ct), {}};
}
inline WaitAwaiter Yield(CancellationToken ct = {}) {
    return NextFrame(std::move(ct));
}
inline WaitAwaiter EndOfFrame(CancellationToken ct = {}) {
    return {WaitPoint::EndOfFrame, 0, std::move(ct), {}};
}
inline WaitAwaiter FixedStep(CancellationToken ct = {}) {
    return {WaitPoint::FixedStep, 0, std::move(ct), {}};
}
inline WaitAwaiter WaitUntil(std::function<bool()> p, CancellationToken ct = {}) {
    return {WaitPoint::Until, 0, std::move(ct), std::move(p)};
}

} // namespace Async

} // namespace engine
