#pragma once
// A handle to a running tween (see Tweens.h), for setting it up and controlling it. Handles are cheap
// values; once the tween is killed (or has completed, with auto-kill on) every handle to it reads as not
// active and its calls do nothing.
//
//   TweenHandle h = Tweens::Scale(coin, Vector3::one() * 1.15f, 0.15f).SetLoops(2, LoopType::Yoyo);
//   h.OnComplete([] { ... });
//   h.Kill();            // stop where it is
//   h.Kill(true);        // jump to the end value and fire the completion first
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Object;
struct TweenCore;

enum class LoopType {
    Restart,    // each loop starts over from the start value
    Yoyo,       // loops go back and forth: start to end, then end to start, ...
    Incremental // each loop carries on from where the last one ended
};

class TweenHandle {
public:
    TweenHandle() = default;

    // The tween exists and has not been killed.
    bool IsActive() const;
    // Active, not paused and not yet complete.
    bool IsPlaying() const;
    // Reached its end (only seen on tweens kept alive with SetAutoKill(false)).
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    // --- set-up (each answers the handle, for chaining)
    TweenHandle SetEase(Ease ease) const;
    // loops: how many times the tween plays (-1: for ever; 0 counts as 1).
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Seconds to wait before the tween starts moving (on the tween's own clock).
    TweenHandle SetDelay(float seconds) const;
    // true: runs on unscaled time, unaffected by the time scale (a scale of 0 does not hold it).
    TweenHandle SetUpdate(bool ignoreTimeScale) const;
    // false: the tween stays (complete, at its end) after it finishes, so it can be restarted.
    TweenHandle SetAutoKill(bool autoKill) const;
    // The object the tween belongs to: Tweens::Kill(target) finds it, and the tween stops quietly once the
    // target is destroyed. Shortcut tweens set their transform as target.
    TweenHandle SetTarget(const Object* target) const;
    // Callbacks, on the main thread during the tween update. OnUpdate runs after each new value is set;
    // OnStepComplete at the end of each loop; OnComplete once at the end; OnKill when the tween goes away
    // for any reason (completion with auto-kill, Kill, a destroyed target).
    TweenHandle OnStart(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnStepComplete(std::function<void()> callback) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnKill(std::function<void()> callback) const;

    // --- control
    // complete: set the end value and fire OnUpdate and OnComplete before going.
    void Kill(bool complete = false) const;
    // Jumps to the end (fires OnUpdate and OnComplete); killed afterwards unless auto-kill is off.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start of its delay, playing.
    void Restart() const;

    // New values: each rewinds the tween to its start (without pausing it). A negative duration keeps
    // the current one. With snapStartValue the start becomes the target's current value. The value's
    // type must be the tween's own (a warning otherwise, and nothing changes).
    template <Tweenable T> TweenHandle ChangeStartValue(const T& start, float newDuration = -1.0f) const {
        return Change(true, TweenTraits<T>::To(start), false, {}, TweenTraits<T>::kind, newDuration, false);
    }
    template <Tweenable T>
    TweenHandle ChangeEndValue(const T& end, float newDuration = -1.0f, bool snapStartValue = false) const {
        return Change(false, {}, true, TweenTraits<T>::To(end), TweenTraits<T>::kind, newDuration,
                      snapStartValue);
    }
    template <Tweenable T>
    TweenHandle ChangeValues(const T& start, const T& end, float newDuration = -1.0f) const {
        return Change(true, TweenTraits<T>::To(start), true, TweenTraits<T>::To(end), TweenTraits<T>::kind,
                      newDuration, false);
    }

    // --- state (0 for a handle that is not active)
    float Duration() const; // one loop, seconds
    float Delay() const;
    float Elapsed() const; // seconds on the tween's clock since it started, delay included
    int CompletedLoops() const;
    std::uint64_t id() const { return id_; }
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenRunner;
    TweenHandle(int slot, std::uint64_t id) : slot_(slot), id_(id) {}
    TweenCore* Core() const;
    TweenHandle Change(bool setStart, const TweenValue& start, bool setEnd, const TweenValue& end,
                       TweenValueKind kind, float newDuration, bool snapStartValue) const;

    int slot_ = -1;
    std::uint64_t id_ = 0;
};

} // namespace engine
