#pragma once
// The state machine an Animator runs, as a data asset:
//
//   {"type": "AnimatorController", "name": "Chest",
//    "parameters": [{"name": "Open", "type": "trigger"}, {"name": "RandomInt", "type": "int", "default": 0}],
//    "states": [{"name": "Idle", "length": 1.0},
//               {"name": "Shake", "machine": "Idles", "behaviours": [{"type": "SBMRandomInt", ...}]},
//               {"name": "Opened"}],
//    "machines": [{"name": "Idles", "behaviours": [...]}],
//    "defaultState": "Idle",
//    "transitions": [{"from": "Idle", "to": "Opened", "conditions": [{"parameter": "Open", "mode": "if"}]},
//                    {"from": "Any", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}]}
//
// Parameters are int, float, bool or trigger. A state lasts `length` seconds per cycle (1 by default)
// and may belong to a sub-state machine (`machine`); behaviours sit on states or on sub-state machines
// (a machine named "" is the base one). A transition leaves `from` ("Any": every state) for `to` when all
// its conditions hold and, with hasExitTime, once the state's normalised time reached exitTime; it is
// instant. Condition modes: "if", "ifNot" (bools and triggers), "greater", "less" (int, float), "equals",
// "notEqual" (int) with a "threshold".
//
// Unknown states, parameters, modes or behaviour types are logged with the file and asset, and the entry
// that names them is left out; the rest of the controller works.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataAsset.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1; // index into parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// A behaviour as the asset names it: its class and the fields it reads.
struct StateMachineBehaviourEntry {
    std::string type;
    nlohmann::json fields;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f; // seconds per cycle
    float speed = 1.0f;
    int machine = 0; // index into machines (0: the base machine)
    std::vector<StateMachineBehaviourEntry> behaviours;
};

struct AnimatorStateMachine {
    std::string name; // "" for the base machine
    std::vector<StateMachineBehaviourEntry> behaviours;
};

struct AnimatorStateTransition {
    int from = -1; // -1: any state
    int to = -1;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    std::vector<AnimatorCondition> conditions;
};

class AnimatorController : public DataAsset {
    ENGINE_ASSET(AnimatorController)
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateMachine> machines{AnimatorStateMachine{}}; // [0] is the base machine
    std::vector<AnimatorStateTransition> transitions;
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindMachine(std::string_view name) const;

    // Building in code (tests, generated controllers). Each answers the new index.
    int AddParameter(std::string name, AnimatorControllerParameterType type);
    int AddState(std::string name, float length = 1.0f, std::string machine = "");
    void AddTransition(AnimatorStateTransition t) { transitions.push_back(std::move(t)); }

    void Read(AssetReader& reader) override;

    // Makes the type loadable from JSON.
    static void RegisterAssetType();
};

} // namespace engine
