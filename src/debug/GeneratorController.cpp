/*
 * Update adjusts the spawner's speed from the mouse buttons, while FixedUpdate turns the wheel's
 * spin into charge, lamp alpha, light intensity and label values. PrintResults sums those values
 * over several physics steps, so the labels change only now and then.
 */
#include "debug/GeneratorController.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/Input.h"

void GeneratorController::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
}

void GeneratorController::Update() {
    if (!brimflow) return;
    // Read back each frame, so a speed set elsewhere is the starting point; it is still clamped
    // when no button is held.
    _speed = brimflow->Speed;
    if (engine::Input::GetMouseButton(0)) _speed += 0.1f;
    if (engine::Input::GetMouseButton(1)) _speed -= 0.1f;
    _speed = std::clamp(_speed, 1.0f, 80.0f);
    brimflow->Speed = _speed;
}

void GeneratorController::FixedUpdate() {
    if (!rb) return;
    battery += 2 * (rb->angularVelocity() / 360.0f);
    const float rpm = rb->angularVelocity() / 6.28f;
    // The leak sets a ceiling: at a steady 360 degrees per second and 0.975, the charge settles at
    // 78, giving alpha 0.78 and 234 volts.
    battery = battery * currentLosesCoef;
    if (battery < 0.1f) battery = 0;
    _c = lamp ? lamp->color : engine::Color::white();
    _c.a = std::clamp(battery * 0.01f, 0.0f, 1.0f);
    if (lamp) lamp->color = _c;
    if (point) point->intensity = std::clamp(battery * 0.003f, 0.0f, 1.0f) * 40;
    const float volts = std::clamp(_c.a, 0.0f, 1.0f) * 300;
    PrintResults(rpm, volts);
}

void GeneratorController::PrintResults(float rpm, float volts) {
    if (_frames <= relaxFrames) {
        avgRpm += rpm;
        avgVolts += volts;
        _frames += 1;
        return;
    }
    _frames = 0;
    char v[32], r[32];
    const float div = relaxFrames != 0 ? static_cast<float>(relaxFrames) : 1.0f;
    std::snprintf(v, sizeof v, "%05.2f", static_cast<double>(avgVolts / div));
    std::snprintf(r, sizeof r, "%.0f", static_cast<double>(avgRpm / div));
    if (_text) _text->setText(std::string("Volts \n") + v);
    if (_text2) _text2->setText(std::string("RPM \n ") + r);
    avgRpm = 0;
    avgVolts = 0;
}
