#pragma once
// Turns a UI element at a constant speed (the loading screen's spinner), counter-clockwise for a
// positive speed, in game time.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class SpinningUI : public engine::Behaviour {
    ENGINE_COMPONENT(SpinningUI)
public:
    engine::Ref<engine::RectTransform> rectComponent; // taken from this object when it wakes
    float rotateSpeed = 200.0f;                       // degrees a second

    void Awake() override;
    void Update() override;
};
