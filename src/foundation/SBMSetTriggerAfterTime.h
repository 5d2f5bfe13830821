#pragma once
// On entering its state machine, sets an animator trigger after a random delay; leaving the machine
// before then cancels it.
#include <string>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class SBMSetTriggerAfterTime : public engine::StateMachineBehaviour {
public:
    std::string _paramaterName;
    engine::Vector2 _time; // shortest and longest delay, seconds
    engine::TweenHandle _tween;

    void OnStateMachineEnter(engine::Animator* animator, int stateMachinePathHash) override;
    void OnStateMachineExit(engine::Animator* animator, int stateMachinePathHash) override;
    void Read(engine::AssetReader& reader) override;
};
