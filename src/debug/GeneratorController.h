#pragma once
// A water wheel that charges a battery and lights a lamp: the wheel's turning charges the battery, which
// leaks by currentLosesCoef each physics step; the lamp's alpha and the light follow the charge, and
// two labels show the averaged volts and rpm. The primary and secondary buttons speed the pouring up
// and down (1..80).
#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "liquid/Brimflow_Spawner.h"

class GeneratorController : public engine::Behaviour {
    ENGINE_COMPONENT(GeneratorController)
public:
    engine::Ref<engine::SpriteRenderer> lamp, glow;
    engine::Ref<engine::Light> point;
    engine::Ref<engine::Text> _text, _text2;
    engine::Ref<Brimflow::Brimflow_Spawner> brimflow;
    float battery = 0.0f;
    float currentLosesCoef = 0.975f;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Color _c;
    float _speed = 0.0f;
    int relaxFrames = 30;
    int _frames = 0;
    float avgVolts = 0.0f, avgRpm = 0.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void PrintResults(float rpm, float volts);
};
