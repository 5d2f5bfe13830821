#pragma once
// The plates conveyor: plates run left at speed_Amount units a second and wrap from x = -10 to 11,
// where their "trigger" child's collider is switched on again.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class Mover : public engine::Behaviour {
    ENGINE_COMPONENT(Mover)
public:
    std::vector<engine::Ref<engine::SceneObject>> Plates;
    engine::Vector3 vel, pos;
    float speed_Amount = 1.8f;

    void FixedUpdate() override;
};
