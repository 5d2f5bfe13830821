#pragma once
// A tipping bucket: StartRotation turns the body from 0 to 140 degrees at 0.8 degrees a physics step,
// pauses, turns it back to 0 and stops there.
#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody2D.h"
#include "liquid/Brimflow_Spawner.h"

class SimpleRotation : public engine::Behaviour {
    ENGINE_COMPONENT(SimpleRotation)
public:
    engine::Ref<Brimflow::Brimflow_Spawner> brimflow;
    engine::Ref<engine::Rigidbody2D> rb;
    float angle = 0.0f;
    float wise = 1.0f;
    int deadFrames = 10;
    int deadFramesCount = 0;
    bool canRotate = false;

    void Start() override { rb = GetComponent<engine::Rigidbody2D>(); }
    void StartRotation() { canRotate = true; }
    void FixedUpdate() override;
};
