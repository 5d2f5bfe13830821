#pragma once
// On entering its state machine, sets an int parameter of the animator to a random value from minValue
// to maxValue, both included.
#include <string>

#include "engine/animation/StateMachineBehaviour.h"

class SBMRandomInt : public engine::StateMachineBehaviour {
public:
    std::string parameterName = "RandomInt";
    int minValue = 0;
    int maxValue = 1;

    void OnStateMachineEnter(engine::Animator* animator, int stateMachinePathHash) override;
    void Read(engine::AssetReader& reader) override;
};
