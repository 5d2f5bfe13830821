/*
 * Passes on the accelerometer reading without its z part.
 */
#include "gameplay/AccelerationController.h"

#include "engine/input/Input.h"

engine::Vector2 AccelerationController::GetAccleration() const {
    const engine::Vector3 a = engine::Input::acceleration();
    return {a.x, a.y};
}
