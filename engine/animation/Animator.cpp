/*
 * Plays a controller's states over time and tells the matching behaviours when a state or machine
 * is entered, updated or left. The controller is only read here; parameter values, the current
 * state and the behaviour instances belong to the animator. Init builds these on first need, from
 * OnEnable, Update, Play or any parameter access. Update then advances the state's time and looks
 * for a transition, and both it and Play change state through Go, which fixes the order of the
 * exit and enter callbacks. A current_ of -1 means that no state is running.
 */
#include "engine/animation/Animator.h"

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// A copy runs the same controller from its default state, with behaviours of its own.
Animator::Animator(const Animator& o) : Behaviour(o), speed(o.speed), controller_(o.controller_) {}

Animator::~Animator() = default;

void Animator::setRuntimeAnimatorController(AnimatorController* controller) {
    // The old state is left first, because Exit still needs the old controller's states and
    // behaviours, which the next lines drop.
    if (initialised_) Exit();
    controller_ = controller;
    initialised_ = false;
    behaviours_.clear();
    values_.clear();
    // With no current state, the Go inside the next Init calls no exit callbacks for an index that
    // belonged to the old controller.
    current_ = -1;
    if (isActiveAndEnabled()) Init();
}

void Animator::Init() {
    if (initialised_ || !controller_) return;
    // Set before any behaviour is called: a callback that reads or sets a parameter comes back
    // into Init through Param and must return at once instead of building everything again.
    initialised_ = true;
    // values_ runs parallel to the controller's parameters, so an index from FindParameter or from
    // a condition fits both.
    values_.assign(controller_->parameters.size(), {});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& p = controller_->parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    behaviours_.clear();
    // An entry sits on a state or on a machine, and the other index stays -1. A type that cannot
    // be made costs a warning and only that behaviour; the rest still run.
    auto make = [&](const StateMachineBehaviourEntry& e, int state, int machine) {
        std::unique_ptr<StateMachineBehaviour> b = StateMachineBehaviour::Make(e.type);
        if (!b) {
            Debug::LogWarning("Animator on '" + gameObject()->name() +
                              "': unknown state-machine behaviour '" + e.type + "'");
            return;
        }
        AssetReader reader(e.fields, "controller " + controller_->name(), e.type);
        b->Read(reader);
        behaviours_.push_back({state, machine, std::move(b)});
    };
    for (std::size_t m = 0; m < controller_->machines.size(); ++m)
        for (const auto& e : controller_->machines[m].behaviours)
            make(e, -1, static_cast<int>(m));
    for (std::size_t s = 0; s < controller_->states.size(); ++s)
        for (const auto& e : controller_->states[s].behaviours)
            make(e, static_cast<int>(s), -1);

    // Without states current_ stays -1, which makes Update return early and state queries answer
    // an empty info.
    if (controller_->states.empty()) return;
    // The base machine is entered once, when the animator starts running its controller.
    for (auto& b : behaviours_)
        if (b.machine == 0) b.instance->OnStateMachineEnter(this, 0);
    int start = controller_->defaultState;
    // A default index outside the list falls back to the first state: with 3 states, both -1 and 3
    // start in state 0.
    if (start < 0 || start >= static_cast<int>(controller_->states.size())) start = 0;
    Go(start);
}

// Turns a name into an index into values_, or -1 after a warning when there is no controller, no
// such parameter or a different type. Setters and getters all come through here and touch values_
// only for an index of 0 or more.
int Animator::Param(std::string_view name, AnimatorControllerParameterType want, const char* op) const {
    const std::string who = "Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
    if (!controller_) {
        Debug::LogWarning(who + " has no controller; " + op + " '" + std::string(name) + "' ignored");
        return -1;
    }
    // The getters are const but may be the first use of the animator, so the values are built
    // here. This can also enter the default state and run its callbacks.
    const_cast<Animator*>(this)->Init();
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Debug::LogWarning(who + ": parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    if (controller_->parameters[static_cast<std::size_t>(i)].type != want) {
        Debug::LogWarning(who + ": parameter '" + std::string(name) + "' is not of the type " + op + " uses");
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorControllerParameterType::Float, "SetFloat"); i >= 0) values_[i].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorControllerParameterType::Int, "SetInteger"); i >= 0) values_[i].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimatorControllerParameterType::Bool, "SetBool"); i >= 0) values_[i].b = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorControllerParameterType::Trigger, "SetTrigger"); i >= 0)
        values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"); i >= 0)
        values_[i].b = false;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimatorControllerParameterType::Float, "GetFloat");
    return i >= 0 ? values_[i].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, AnimatorControllerParameterType::Int, "GetInteger");
    return i >= 0 ? values_[i].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && values_[i].b;
}
bool Animator::GetTriggerSet(std::string_view name) const {
    int i = Param(name, AnimatorControllerParameterType::Trigger, "GetTriggerSet");
    return i >= 0 && values_[i].b;
}

// The layer argument is ignored. Without a current state the answer is a default-made info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!controller_ || current_ < 0) return info;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(current_)];
    info.name = s.name;
    info.length = s.length;
    // Counts cycles and does not wrap: 2.5 seconds in a state of length 1 gives 2.5. The exit-time
    // test in Update relies on this growing value.
    info.normalizedTime = s.length > 0.0f ? stateTime_ / s.length : 0.0f;
    return info;
}

std::string Animator::currentStateName() const {
    return GetCurrentAnimatorStateInfo().name;
}

void Animator::Play(std::string_view state) {
    if (!controller_) {
        Debug::LogWarning("Animator on '" + gameObject()->name() + "' has no controller to play '" +
                          std::string(state) + "'");
        return;
    }
    // On an animator that has not run yet this enters the default state first, so that state's
    // enter and exit callbacks run before the named one is entered. Playing the current state
    // leaves and re-enters it, with its time back at 0.
    Init();
    const int s = controller_->FindState(state);
    if (s < 0) {
        Debug::LogWarning("Animator on '" + gameObject()->name() + "': state '" + std::string(state) +
                          "' does not exist");
        return;
    }
    Go(s);
}

// Leaves current_ as it is, so exit callbacks that query the animator still see the state being
// left.
void Animator::Exit() {
    if (!controller_ || current_ < 0) return;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (auto& b : behaviours_)
        if (b.state == current_) b.instance->OnStateExit(this, info, 0);
}

void Animator::Enter(int state) {
    // State and time are set before the info is taken, so enter callbacks get the new state's name
    // and a normalised time of 0.
    current_ = state;
    stateTime_ = 0.0f;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (auto& b : behaviours_)
        if (b.state == current_) b.instance->OnStateEnter(this, info, 0);
}

// Order: old state exit, old machine exit, new machine enter, new state enter. Machine 0 is
// skipped because Init enters it once and OnDestroy leaves it. Going from a state in machine 2 to
// one in machine 0 thus calls only machine 2's exit between the two state callbacks. The index
// must be valid; callers check it.
void Animator::Go(int state) {
    const int oldMachine =
        current_ >= 0 ? controller_->states[static_cast<std::size_t>(current_)].machine : 0;
    const int newMachine = controller_->states[static_cast<std::size_t>(state)].machine;
    Exit();
    if (oldMachine != newMachine && oldMachine != 0)
        for (auto& b : behaviours_)
            if (b.machine == oldMachine) b.instance->OnStateMachineExit(this, oldMachine);
    if (oldMachine != newMachine && newMachine != 0)
        for (auto& b : behaviours_)
            if (b.machine == newMachine) b.instance->OnStateMachineEnter(this, newMachine);
    Enter(state);
}

// All conditions must hold, so an empty list passes. An index outside values_ fails the whole
// transition, which is why ConsumeTriggers can index without a check of its own.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameter < 0 || c.parameter >= static_cast<int>(values_.size())) return false;
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const auto type = controller_->parameters[static_cast<std::size_t>(c.parameter)].type;
        // Bools and triggers compare as 1 or 0, so Equals with a threshold of 1 holds for a bool
        // that is set.
        const float num = type == AnimatorControllerParameterType::Int     ? static_cast<float>(v.i)
                          : type == AnimatorControllerParameterType::Float ? v.f
                                                                           : (v.b ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = num > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = num < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            ok = num == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = num != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Call only for a transition whose conditions have just held. Triggers of other transitions stay
// set until one that names them is taken.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
            AnimatorControllerParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)].b = false;
}

void Animator::OnEnable() {
    Init();
}

void Animator::Update() {
    Init();
    if (!controller_ || current_ < 0) return;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(current_)];
    stateTime_ += Time::deltaTime() * speed * s.speed;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (auto& b : behaviours_)
        if (b.state == current_) b.instance->OnStateUpdate(this, info, 0);
    if (current_ < 0) return;
    // List order is priority: the first transition that passes is taken and the loop ends, so one
    // frame cannot run through several states.
    for (const AnimatorStateTransition& t : controller_->transitions) {
        if (t.from >= 0 && t.from != current_) continue;
        // An any-state transition does not lead into the state already running; otherwise it would
        // restart that state each frame while its conditions hold.
        if (t.from < 0 && t.to == current_) continue;
        // With length 2 and exitTime 0.75 this lets the transition through once 1.5 seconds have
        // passed.
        if (t.hasExitTime && info.normalizedTime < t.exitTime) continue;
        if (!t.hasExitTime && t.conditions.empty()) continue; // would fire every frame
        if (!ConditionsHold(t)) continue;
        // Triggers are cleared before the state changes, so one that an exit or enter callback
        // sets again survives for a later frame.
        ConsumeTriggers(t);
        Go(t.to);
        break;
    }
}

void Animator::OnDestroy() {
    if (!initialised_ || !controller_) return;
    Exit();
    // Leaves from the inside out: the state, then its sub-machine, then the base machine. current_
    // is reset last because the callbacks and this lookup still need it.
    const int machine = current_ >= 0 ? controller_->states[static_cast<std::size_t>(current_)].machine : 0;
    for (auto& b : behaviours_)
        if (b.machine == machine && machine != 0) b.instance->OnStateMachineExit(this, machine);
    for (auto& b : behaviours_)
        if (b.machine == 0) b.instance->OnStateMachineExit(this, 0);
    current_ = -1;
}

} // namespace engine
