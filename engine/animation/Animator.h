#pragma once
// Runs an AnimatorController on a scene object: keeps the parameter values, the current state and its
// normalised time, takes at most one transition per frame in its per-frame step (time runs on scaled time
// times `speed`) and calls the state-machine behaviours. Disabling the component holds everything where
// it is; destroying it leaves its state and its machines (exit callbacks).
//
// Setting or reading a parameter the controller does not have logs a warning naming the object and the
// parameter, and does nothing (reads answer 0 / false).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    // Setting a controller (re)starts it in its default state on the next frame it runs.
    AnimatorController* runtimeAnimatorController() const { return controller_; }
    void setRuntimeAnimatorController(AnimatorController* controller);
    float speed = 1.0f;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    // True while the trigger is set and not yet used by a transition.
    bool GetTriggerSet(std::string_view name) const;

    // Goes to the named state now (exit and enter callbacks run); an unknown name logs a warning.
    void Play(std::string_view state);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    std::string currentStateName() const;
    bool hasController() const { return controller_ != nullptr; }

    // The behaviours made for a state or a machine of this animator (tests, tools).
    template <class T> T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.instance.get())) return t;
        return nullptr;
    }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct BehaviourSlot {
        int state = -1;   // set when on a state
        int machine = -1; // set when on a machine
        std::unique_ptr<StateMachineBehaviour> instance;
    };
    void Init();
    int Param(std::string_view name, AnimatorControllerParameterType want, const char* op) const;
    void Enter(int state);
    void Exit();
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void Go(int state);

    AnimatorController* controller_ = nullptr;
    bool initialised_ = false;
    std::vector<Value> values_;
    std::vector<BehaviourSlot> behaviours_;
    int current_ = -1;
    float stateTime_ = 0.0f; // seconds in the current state
    bool inCallback_ = false;
};

} // namespace engine
