#pragma once
// Pushes its 3D body once, when started, in a random direction between two corners, with a set force.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

class AddRandomForceAtStart : public engine::Behaviour {
    ENGINE_COMPONENT(AddRandomForceAtStart)
public:
    engine::Vector3 _dirRandom1;
    engine::Vector3 _dirRandom2;
    float _forceValue = 0.0f;
    engine::Ref<engine::Rigidbody> _rigidbody;

    void Awake() override;
    void Start() override;
};
