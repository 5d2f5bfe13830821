/*
 * Each call looks its tween up afresh by slot and id in the current engine's runner, and does
 * nothing, or answers false or zero, when that finds none. Setters write straight into the shared
 * TweenCore, so every copy of a handle sees the change and the next update uses it. Steps that
 * fire callbacks or move the value are left to the runner.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

TweenRunner* Runner() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindModule<TweenRunner>() : nullptr;
}

} // namespace

// The pointer is good for immediate use only: the runner frees killed tweens at the end of its
// update, so it must not be kept.
TweenCore* TweenHandle::Core() const {
    TweenRunner* runner = Runner();
    return runner ? runner->Find(slot_, id_) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Core() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* t = Core();
    return t && !t->paused && !t->complete;
}

bool TweenHandle::IsComplete() const {
    const TweenCore* t = Core();
    return t && t->complete;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenCore* t = Core()) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenCore* t = Core()) {
        // Any negative count is stored as -1, so -5 also means for ever.
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // The delay is subtracted from the elapsed time at each update, so changing it on a moving
    // tween shifts its position at once.
    if (TweenCore* t = Core()) t->delay = TweenRunner::ToTicks(seconds);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    if (TweenCore* t = Core()) t->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (TweenCore* t = Core()) t->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Object* target) const {
    if (TweenCore* t = Core()) {
        t->target = target;
        // The raw pointer serves only for comparing; the life record tells whether the object
        // still exists. Both are set together, and a null target clears both.
        t->targetLife = target ? target->life() : nullptr;
    }
    return *this;
}

// Fires when the delay has passed and the tween first starts. Rewinding does not clear the started
// flag, so a restart does not fire it again.
TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    if (TweenCore* t = Core()) t->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (TweenCore* t = Core()) t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    if (TweenCore* t = Core()) t->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenCore* t = Core()) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (TweenCore* t = Core()) t->onKill = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // Runner() cannot be null here, since Core() has just found the tween through it.
    if (TweenCore* t = Core()) Runner()->Kill(*t, complete);
}

void TweenHandle::Complete() const {
    if (TweenCore* t = Core()) Runner()->Complete(*t);
}

void TweenHandle::Pause() const {
    if (TweenCore* t = Core()) t->paused = true;
}

void TweenHandle::Play() const {
    // A complete tween stays complete, as updates skip it; Restart is what sets it going again.
    if (TweenCore* t = Core()) t->paused = false;
}

void TweenHandle::Restart() const {
    if (TweenCore* t = Core()) {
        t->paused = false;
        Runner()->Rewind(*t);
    }
}

TweenHandle TweenHandle::Change(bool setStart, const TweenValue& start, bool setEnd, const TweenValue& end,
                                TweenValueKind kind, float newDuration, bool snapStartValue) const {
    TweenCore* t = Core();
    if (!t) return *this;
    // Checked before anything is written, so a mismatch leaves the tween wholly unchanged.
    if (t->kind != kind) {
        Debug::LogWarning("Tween: new start or end value of another type than the tween's; ignored");
        return *this;
    }
    if (setStart) {
        t->start = start;
        // Stops the first start from reading the getter over this value.
        t->startSet = true;
    }
    if (setEnd) t->end = end;
    // The getter may read the target, so it is not called once the target is destroyed. A tween
    // without a life record counts as alive.
    const bool targetAlive = !t->targetLife || t->targetLife->target;
    if (snapStartValue && t->getter && targetAlive) {
        t->start = t->getter();
        t->startSet = true;
    }
    if (newDuration >= 0.0f) t->duration = TweenRunner::ToTicks(newDuration);
    // Comes last, because rewinding may show the start value at once and must use the new values.
    Runner()->Rewind(*t);
    return *this;
}

float TweenHandle::Duration() const {
    const TweenCore* t = Core();
    return t ? static_cast<float>(TicksToSeconds(t->duration)) : 0.0f;
}

float TweenHandle::Delay() const {
    const TweenCore* t = Core();
    return t ? static_cast<float>(TicksToSeconds(t->delay)) : 0.0f;
}

float TweenHandle::Elapsed() const {
    // Stands still while the tween is paused and returns to 0 when it is rewound.
    const TweenCore* t = Core();
    return t ? static_cast<float>(TicksToSeconds(t->elapsed)) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* t = Core();
    return t ? t->completedLoops : 0;
}

} // namespace engine
