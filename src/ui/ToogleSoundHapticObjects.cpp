/*
 * Sets both objects on every update; either may be missing without affecting the other.
 */
#include "ui/ToogleSoundHapticObjects.h"

void ToogleSoundHapticObjects::UpdateUI() {
    if (engine::SceneObject* on = _objectOnOff[0].get()) on->SetActive(_isOn);
    if (engine::SceneObject* off = _objectOnOff[1].get()) off->SetActive(!_isOn);
}
