#pragma once
// Timed routines: C++20 coroutines owned by a behaviour, resumed by the frame loop.
//
//   engine::Routine Pour() {
//       co_await engine::Wait::Seconds(0.5f);
//       while (pouring) co_await engine::Wait::NextFrame();
//       co_await Shrink();               // nested routine: waits until it ends
//   }
//   StartCoroutine(Pour());
//
// A routine runs at once up to its first wait. Waits on scaled time hold while the time scale is 0.
// Deactivating or destroying the owner's object ends its routines; stopping a routine ends the routines
// it is waiting on too.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/Time.h"

namespace engine {

class Behaviour;

enum class WaitKind : uint8_t {
    None,       // runnable now
    NextFrame,  // after Update of a later frame
    Seconds,    // scaled time reached
    Realtime,   // unscaled real time reached
    Until,      // predicate true (checked after Update each frame)
    EndOfFrame, // after rendering
    FixedStep,  // after the next physics step
    Nested,     // another routine ends
};

// A handle to a started routine. Reads as not running once it ends or is stopped.
struct RoutineHandle {
    int slot = -1;
    uint32_t generation = 0;
    bool valid() const { return slot >= 0; }
    bool IsRunning() const;
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        Ticks target = 0;
        int64_t suspendFrame = 0;
        uint64_t suspendSerial = 0;
        std::function<bool()> until;
        int slot = -1;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine from inside another one starts it as a nested routine of the same owner.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace Wait {

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct SecondsAwaiter {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct PhaseAwaiter {
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct HandleAwaiter {
    RoutineHandle handle;
    bool await_ready() const noexcept { return !handle.IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// One frame: resumes after Update of the next frame.
inline NextFrameAwaiter NextFrame() {
    return {};
}
// Scaled game time (held by a time scale of 0).
inline SecondsAwaiter Seconds(float s) {
    return {s, false};
}
// Unscaled real time.
inline SecondsAwaiter SecondsRealtime(float s) {
    return {s, true};
}
inline UntilAwaiter Until(std::function<bool()> p) {
    return {std::move(p)};
}
inline UntilAwaiter While(std::function<bool()> p) {
    return {[p = std::move(p)] { return !p(); }};
}
inline PhaseAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline PhaseAwaiter FixedUpdate() {
    return {WaitKind::FixedStep};
}
// Waits for a routine started elsewhere with StartCoroutine.
inline HandleAwaiter For(RoutineHandle h) {
    return {h};
}

} // namespace Wait

} // namespace engine
