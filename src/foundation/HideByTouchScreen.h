#pragma once
// Hides its own object when the screen is held, once a set time has passed since it was enabled.
#include "engine/core/Behaviour.h"

class HideByTouchScreen : public engine::Behaviour {
    ENGINE_COMPONENT(HideByTouchScreen)
public:
    float _timeCheckAfterEnable = 1.5f;
    float _timeActive = 0.0f;

    void OnEnable() override;
    void Update() override;
};
