#pragma once
// Tweens: values that move from where they are (or a given start) to an end value over a duration, on an
// easing curve (OutQuad unless set), advanced once per frame in step 4 of the running engine's frame,
// after routines, delayed calls and async tasks.
//
//   Tweens::MoveY(glass, -1.75f, 0.5f).OnComplete([] { ... });
//   Tweens::To([&] { return camera->size; }, [&](float v) { camera->size = v; }, 6.75f, 0.5f);
//   Tweens::Value(oldCoin, coin, 1.0f, [&](int v) { label->SetText(std::to_string(v)); });
//   Tweens::DelayedCall(0.2f, [&] { panel->SetActive(false); });
//   Tweens::Kill(transform);   // every tween of that target, left where it is
//
// A tween counts time from the moment it is made: one made during frame f gets its first update in that
// frame's tween step with no time passed (it takes its start value then), so a tween of d seconds ends
// on the same frame as a routine started beside it that waits d seconds, and after that routine resumes.
// Other areas add their own shortcuts (layout rectangles, images, audio sources) on To() with SetTarget.
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

class Tweens {
public:
    // A value reached through a getter and a setter. The start is read from the getter when the tween
    // starts (after its delay). T is float, int, Vector2, Vector3 or Color, taken from `end`.
    template <Tweenable T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                          float duration) {
        return Make(
            TweenTraits<T>::kind, [g = std::move(getter)] { return TweenTraits<T>::To(g()); },
            [s = std::move(setter)](const TweenValue& v) { s(TweenTraits<T>::From(v)); }, nullptr,
            TweenTraits<T>::To(end), duration);
    }

    // A plain value from `from` to `to`, handed to `onValue` on every update (may be null); no target.
    template <Tweenable T>
    static TweenHandle Value(const T& from, const std::type_identity_t<T>& to, float duration,
                             std::type_identity_t<std::function<void(const T&)>> onValue) {
        std::function<void(const TweenValue&)> setter;
        if (onValue) setter = [s = std::move(onValue)](const TweenValue& v) { s(TweenTraits<T>::From(v)); };
        TweenValue start = TweenTraits<T>::To(from);
        return Make(TweenTraits<T>::kind, nullptr, std::move(setter), &start, TweenTraits<T>::To(to),
                    duration);
    }

    // A timer: calls `callback` once `seconds` have passed (scaled time unless ignoreTimeScale).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   bool ignoreTimeScale = false);

    // Transform shortcuts; the transform is the tween's target.
    static TweenHandle Move(Transform* t, Vector3 end, float duration);
    static TweenHandle MoveX(Transform* t, float end, float duration);
    static TweenHandle MoveY(Transform* t, float end, float duration);
    static TweenHandle MoveZ(Transform* t, float end, float duration);
    static TweenHandle LocalMove(Transform* t, Vector3 end, float duration);
    static TweenHandle LocalMoveX(Transform* t, float end, float duration);
    static TweenHandle LocalMoveY(Transform* t, float end, float duration);
    static TweenHandle LocalMoveZ(Transform* t, float end, float duration);
    static TweenHandle Scale(Transform* t, Vector3 end, float duration);
    static TweenHandle Scale(Transform* t, float uniformEnd, float duration);

    // Kills every tween whose target is `target`; complete: each first jumps to its end and fires its
    // completion. Answers how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Tweens alive in the running engine.
    static int ActiveCount();

    // The common maker behind every tween (start: null to read it from the getter).
    static TweenHandle Make(TweenValueKind kind, std::function<TweenValue()> getter,
                            std::function<void(const TweenValue&)> setter, const TweenValue* start,
                            const TweenValue& end, float duration);
};

} // namespace engine
