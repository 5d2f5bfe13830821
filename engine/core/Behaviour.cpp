/*
 * Switches a component on and off and lets it schedule work for later. Enabling and disabling pass
 * through ActivateComponent and DeactivateComponent while the object is active in the scene.
 * Coroutines go to the engine's routine list and delayed calls to its invoke list, both tied to
 * this behaviour by its pointer.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/SceneObject.h"

namespace engine {

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() {
    // Routines are started with this pointer as their owner, so they are stopped before it
    // dangles. With the engine state gone there is nothing to stop.
    if (EngineState* s = StateOrNull()) s->routines.StopAllFor(this);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored first because ActivateComponent reads enabled(). On an inactive object only the flag
    // changes, and a later activation reads it.
    enabled_ = enabled;
    if (destroyed() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    if (enabled)
        ActivateComponent(this);
    else
        DeactivateComponent(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (destroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the object '" +
                        (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive");
        return {};
    }
    return State().routines.Start(this, routine.Release(), -1);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (!handle.valid()) return;
    EngineState& s = State();
    s.routines.Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    State().routines.StopAllFor(this);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    InvokeRepeating(method, delay, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    if (destroyed()) return;
    EngineState& s = State();
    // A negative delay counts as 0. A rate of 0 or less is stored as a period of 0, which is how
    // Invoke asks for a single call.
    Ticks due = s.time.scaled + SecondsToTicks(std::max(0.0f, delay));
    s.invokes.push_back(InvokeEntry{this, life(), std::string(method), due,
                                    rate > 0.0f ? SecondsToTicks(rate) : 0, s.time.frame});
}

void Behaviour::CancelInvoke() {
    EngineState* s = StateOrNull();
    if (!s) return;
    // Entries are marked, not erased, so the list does not shift under a loop walking it;
    // IsInvoking therefore skips marked ones.
    for (auto& e : s->invokes)
        if (e.owner == this) e.cancelled = true;
}

void Behaviour::CancelInvoke(std::string_view method) {
    EngineState* s = StateOrNull();
    if (!s) return;
    for (auto& e : s->invokes)
        if (e.owner == this && e.method == method) e.cancelled = true;
}

bool Behaviour::IsInvoking() const {
    EngineState* s = StateOrNull();
    if (!s) return false;
    return std::any_of(s->invokes.begin(), s->invokes.end(),
                       [&](const InvokeEntry& e) { return e.owner == this && !e.cancelled; });
}

bool Behaviour::IsInvoking(std::string_view method) const {
    EngineState* s = StateOrNull();
    if (!s) return false;
    return std::any_of(s->invokes.begin(), s->invokes.end(), [&](const InvokeEntry& e) {
        return e.owner == this && !e.cancelled && e.method == method;
    });
}

} // namespace engine
