/*
 * Turns each tween request into a TweenCore and hands it to the running engine's TweenRunner,
 * which advances it from then on. The creating calls end in Make; the transform shortcuts reach it
 * through TransformTween, which wraps a small getter and setter per property. Creation brings the
 * runner into being if need be, while the kill and query calls only look for an existing one, so
 * asking about tweens never makes the module. Without an engine, creation answers an empty handle
 * and the others answer 0 or false.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// Null, with an error logged, when no engine runs; the caller must check before adding a tween.
TweenRunner* MakingRunner() {
    Engine* engine = Engine::Current();
    if (!engine) {
        Debug::LogError("Tween not started: no engine is running");
        return nullptr;
    }
    return &engine->Module<TweenRunner>();
}

// Null both without an engine and when the runner has not been made yet; callers take either as no
// tweens at all.
TweenRunner* ExistingRunner() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindModule<TweenRunner>() : nullptr;
}

// A transform tween reads and writes through a handle, so nothing touches the transform once it is gone
// (the runner also stops the tween then, as the transform is its target).
template <class T, class Get, class Set>
TweenHandle TransformTween(Transform* t, const T& end, float duration, Get get, Set set) {
    // A null transform gives an empty handle, and no tween is added.
    if (!t) {
        Debug::LogWarning("Tween on a transform that is none; nothing moves");
        return {};
    }
    // The two lambdas live inside the tween and may outlast the transform, so they hold this
    // handle and not the raw pointer.
    Ref<Transform> ref(t);
    return Tweens::To<T>(
               [ref, get]() -> T {
                   Transform* x = ref.get();
                   // T{} is only a filler for a transform that is gone; the setter below then
                   // writes nothing.
                   return x ? get(*x) : T{};
               },
               [ref, set](const T& v) {
                   if (Transform* x = ref.get()) set(*x, v);
               },
               end, duration)
        .SetTarget(t);
}

} // namespace

// A null `start` leaves startSet false, so the start is read from the getter when the tween
// begins. A caller that passes no getter must therefore give a start, as Value and DelayedCall do.
TweenHandle Tweens::Make(TweenValueKind kind, std::function<TweenValue()> getter,
                         std::function<void(const TweenValue&)> setter, const TweenValue* start,
                         const TweenValue& end, float duration) {
    TweenRunner* runner = MakingRunner();
    if (!runner) return {};
    auto t = std::make_unique<TweenCore>();
    t->kind = kind;
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    // Copied straight away, because callers pass the address of a local variable.
    if (start) {
        t->start = *start;
        t->startSet = true;
    }
    t->end = end;
    t->duration = TweenRunner::ToTicks(duration);
    // The runner now owns the tween; the caller keeps only a handle to it.
    return runner->Add(std::move(t));
}

// A tween from 0 to 0 with no getter or setter: it drives no value, so only its duration counts,
// and the callback hangs on its completion.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    TweenValue zero;
    return Make(TweenValueKind::Float, nullptr, nullptr, &zero, zero, seconds)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale)
        .OnComplete(std::move(callback));
}

// Writes all three components on each update. If a MoveX, MoveY or MoveZ runs on the same
// transform, both write that axis and the later write in the frame wins.
TweenHandle Tweens::Move(Transform* t, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        t, end, duration, [](Transform& x) { return x.position(); },
        [](Transform& x, const Vector3& v) { x.setPosition(v); });
}

// Each update reads the position afresh and replaces only x, so other code or a MoveY can drive
// the other axes meanwhile: at (1, 2, 3), a tween value of 5 writes (5, 2, 3).
TweenHandle Tweens::MoveX(Transform* t, float end, float duration) {
    return TransformTween<float>(
        t, end, duration, [](Transform& x) { return x.position().x; },
        [](Transform& x, float v) {
            Vector3 p = x.position();
            p.x = v;
            x.setPosition(p);
        });
}

TweenHandle Tweens::MoveY(Transform* t, float end, float duration) {
    return TransformTween<float>(
        t, end, duration, [](Transform& x) { return x.position().y; },
        [](Transform& x, float v) {
            Vector3 p = x.position();
            p.y = v;
            x.setPosition(p);
        });
}

TweenHandle Tweens::MoveZ(Transform* t, float end, float duration) {
    return TransformTween<float>(
        t, end, duration, [](Transform& x) { return x.position().z; },
        [](Transform& x, float v) {
            Vector3 p = x.position();
            p.z = v;
            x.setPosition(p);
        });
}

TweenHandle Tweens::LocalMove(Transform* t, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        t, end, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vector3& v) { x.setLocalPosition(v); });
}

// The same read, change and write back as MoveX, but on the local position, so `end` is measured
// in the parent's space.
TweenHandle Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return TransformTween<float>(
        t, end, duration, [](Transform& x) { return x.localPosition().x; },
        [](Transform& x, float v) {
            Vector3 p = x.localPosition();
            p.x = v;
            x.setLocalPosition(p);
        });
}

TweenHandle Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return TransformTween<float>(
        t, end, duration, [](Transform& x) { return x.localPosition().y; },
        [](Transform& x, float v) {
            Vector3 p = x.localPosition();
            p.y = v;
            x.setLocalPosition(p);
        });
}

TweenHandle Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    return TransformTween<float>(
        t, end, duration, [](Transform& x) { return x.localPosition().z; },
        [](Transform& x, float v) {
            Vector3 p = x.localPosition();
            p.z = v;
            x.setLocalPosition(p);
        });
}

TweenHandle Tweens::Scale(Transform* t, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        t, end, duration, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const Vector3& v) { x.setLocalScale(v); });
}

// The start is still read per axis: from (1, 2, 1) to 3, the axes set out from different scales
// and meet at the end value.
TweenHandle Tweens::Scale(Transform* t, float uniformEnd, float duration) {
    return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

// The shortcuts above set the Transform itself as target, so that is the pointer to pass for them.
int Tweens::Kill(const Object* target, bool complete) {
    TweenRunner* runner = ExistingRunner();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenRunner* runner = ExistingRunner();
    return runner ? runner->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenRunner* runner = ExistingRunner();
    return runner && runner->IsTweening(target);
}

int Tweens::ActiveCount() {
    TweenRunner* runner = ExistingRunner();
    return runner ? runner->ActiveCount() : 0;
}

} // namespace engine
