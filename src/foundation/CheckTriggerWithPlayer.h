#pragma once
// Tells its subscriber when the player walks into a 3D trigger on this object.
#include <functional>

#include "engine/core/Behaviour.h"

class CheckTriggerWithPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(CheckTriggerWithPlayer)
public:
    std::function<void()> OnTriggerWithPlayer;

    void OnTriggerEnter(engine::Collider* other) override;
};
