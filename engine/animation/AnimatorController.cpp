/*
 * Holds the state machine as plain lists that refer to each other by index, filled from an asset
 * by Read or in code by the Add methods. Names are resolved to indices while loading, so an
 * Animator follows transitions and conditions without searching for names. That fixes the order in
 * Read: parameters, machines and states must be in place before the default state and the
 * transitions that name them. Indices stay valid because the loading and Add code only appends
 * once the lists have been reset.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

// Compares exactly and answers the first match, or -1. FindParameter and FindMachine work the same
// way.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindMachine(std::string_view name) const {
    for (std::size_t i = 0; i < machines.size(); ++i)
        if (machines[i].name == name) return static_cast<int>(i);
    return -1;
}

// Does not look for an existing parameter of that name; with two alike, FindParameter answers the
// earlier one.
int AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddState(std::string name, float length, std::string machine) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    // The empty default name finds the base machine at index 0. A new name adds a machine: the
    // first state put in "Idles" creates index 1, and later ones reuse it.
    int m = FindMachine(machine);
    if (m < 0) {
        machines.push_back({machine, {}});
        m = static_cast<int>(machines.size()) - 1;
    }
    s.machine = m;
    states.push_back(std::move(s));
    return static_cast<int>(states.size()) - 1;
}

namespace {

// Appends to out, so a machine listed twice collects the behaviours of both entries. An entry with
// a missing or unregistered type is reported and skipped, and the others are kept.
void ReadBehaviours(const AssetReader& r, std::string_view field,
                    std::vector<StateMachineBehaviourEntry>& out) {
    r.ReadArray(field, [&](AssetReader& b, std::size_t) {
        StateMachineBehaviourEntry e;
        if (!b.Read("type", e.type)) {
            b.Error("type", "a behaviour needs its class name");
            return;
        }
        if (!StateMachineBehaviour::IsRegistered(e.type)) {
            b.Error("type", "unknown state-machine behaviour '" + e.type + "'");
            return;
        }
        // Keeps the entry's whole JSON object, because the fields are read later, when each
        // Animator makes its own instance.
        e.fields = b.json();
        out.push_back(std::move(e));
    });
}

} // namespace

void AnimatorController::Read(AssetReader& reader) {
    parameters.clear();
    states.clear();
    // Slot 0 must exist before anything is looked up: its empty name is what a state without a
    // "machine" field finds.
    machines.assign(1, AnimatorStateMachine{});
    transitions.clear();
    defaultState = 0;

    reader.ReadArray("parameters", [&](AssetReader& r, std::size_t) {
        AnimatorControllerParameter p;
        std::string type = "float";
        if (!r.Read("name", p.name) || p.name.empty()) {
            r.Error("name", "a parameter needs a name");
            return;
        }
        r.Read("type", type);
        if (type == "float") {
            p.type = AnimatorControllerParameterType::Float;
            r.Read("default", p.defaultFloat);
        } else if (type == "int") {
            p.type = AnimatorControllerParameterType::Int;
            r.Read("default", p.defaultInt);
        } else if (type == "bool") {
            p.type = AnimatorControllerParameterType::Bool;
            r.Read("default", p.defaultBool);
        } else if (type == "trigger") {
            p.type = AnimatorControllerParameterType::Trigger;
        } else {
            r.Error("type", "unknown parameter type '" + type + "' of '" + p.name + "'");
            return;
        }
        // The first listing wins. Entries are appended only after every check, so a rejected one
        // leaves no gap in the indices.
        if (FindParameter(p.name) >= 0) {
            r.Error("name", "parameter '" + p.name + "' is listed twice");
            return;
        }
        parameters.push_back(std::move(p));
    });

    reader.ReadArray("machines", [&](AssetReader& r, std::size_t) {
        AnimatorStateMachine m;
        r.Read("name", m.name);
        // A known name, "" for the base machine included, adds to the machine already there
        // instead of making a second one.
        int at = FindMachine(m.name);
        if (at < 0) {
            machines.push_back({m.name, {}});
            at = static_cast<int>(machines.size()) - 1;
        }
        ReadBehaviours(r, "behaviours", machines[static_cast<std::size_t>(at)].behaviours);
    });

    reader.ReadArray("states", [&](AssetReader& r, std::size_t) {
        AnimatorState s;
        if (!r.Read("name", s.name) || s.name.empty()) {
            r.Error("name", "a state needs a name");
            return;
        }
        if (FindState(s.name) >= 0) {
            r.Error("name", "state '" + s.name + "' is listed twice");
            return;
        }
        r.Read("length", s.length);
        // Written as a negated test so that NaN is caught along with zero and negative lengths;
        // normalised time divides by this value.
        if (!(s.length > 0.0f)) {
            r.Error("length", "state '" + s.name + "' needs a length above zero; uses 1");
            s.length = 1.0f;
        }
        r.Read("speed", s.speed);
        std::string machine;
        r.Read("machine", machine);
        int m = FindMachine(machine);
        // A state may name a machine that "machines" does not list; it is created here without
        // behaviours.
        if (m < 0) {
            machines.push_back({machine, {}});
            m = static_cast<int>(machines.size()) - 1;
        }
        s.machine = m;
        ReadBehaviours(r, "behaviours", s.behaviours);
        states.push_back(std::move(s));
    });

    std::string def;
    // A missing or unknown name leaves defaultState at 0, the first state.
    if (reader.Read("defaultState", def)) {
        const int d = FindState(def);
        if (d < 0)
            reader.Error("defaultState", "unknown state '" + def + "'; starts in the first state");
        else
            defaultState = d;
    }

    reader.ReadArray("transitions", [&](AssetReader& r, std::size_t) {
        AnimatorStateTransition t;
        std::string from, to;
        r.Read("from", from);
        r.Read("to", to);
        // "Any" keeps from at -1, which the Animator takes as every state. A missing "from" is not
        // the same: it looks up an empty name, which no loaded state has, and the transition is
        // left out.
        if (from != "Any") {
            t.from = FindState(from);
            if (t.from < 0) {
                r.Error("from", "unknown state '" + from + "'; transition left out");
                return;
            }
        }
        t.to = FindState(to);
        if (t.to < 0) {
            r.Error("to", "unknown state '" + to + "'; transition left out");
            return;
        }
        r.Read("hasExitTime", t.hasExitTime);
        r.Read("exitTime", t.exitTime);
        // The return inside the condition callback ends only that condition, so the flag carries
        // the failure out. Dropping just the bad condition would let the transition fire on fewer
        // conditions than the asset asks for.
        bool ok = true;
        r.ReadArray("conditions", [&](AssetReader& c, std::size_t) {
            AnimatorCondition cond;
            // A condition without a mode tests that its parameter is set, and a missing threshold
            // stays 0.
            std::string param, mode = "if";
            c.Read("parameter", param);
            c.Read("mode", mode);
            c.Read("threshold", cond.threshold);
            cond.parameter = FindParameter(param);
            if (cond.parameter < 0) {
                c.Error("parameter", "unknown parameter '" + param + "'; transition left out");
                ok = false;
                return;
            }
            static const std::pair<const char*, AnimatorConditionMode> modes[] = {
                {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
                {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
                {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
            bool found = false;
            for (const auto& [n, m] : modes)
                if (mode == n) {
                    cond.mode = m;
                    found = true;
                }
            if (!found) {
                c.Error("mode", "unknown condition mode '" + mode + "'; transition left out");
                ok = false;
                return;
            }
            t.conditions.push_back(cond);
        });
        // Kept in the order of the asset, which decides which transition an Animator takes when
        // several could fire in the same frame.
        if (ok) transitions.push_back(std::move(t));
    });

    // Reported but not fatal: an Animator checks for an empty state list before it enters the
    // default state.
    if (states.empty()) reader.Error("states", "the controller has no states; its animators stay idle");
}

// Call this before loading assets that name this type.
void AnimatorController::RegisterAssetType() {
    Assets::RegisterType<AnimatorController>("AnimatorController");
}

} // namespace engine
