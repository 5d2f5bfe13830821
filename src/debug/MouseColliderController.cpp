/*
 * Sets the collider from the polled button each frame; without a collider it does nothing.
 */
#include "debug/MouseColliderController.h"

#include "engine/core/SceneObject.h"

#include "engine/input/Input.h"

void MouseColliderController::Update() {
    if (col) col->setEnabled(engine::Input::GetMouseButton(0));
}
