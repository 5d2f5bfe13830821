#pragma once
// Destroys its own object a set time after it starts.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class DestroyByTime : public engine::Behaviour {
    ENGINE_COMPONENT(DestroyByTime)
public:
    float _timeDelay = 0.0f;

    void Start() override { engine::Object::Destroy(gameObject(), _timeDelay); }
};
