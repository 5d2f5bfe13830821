/*
 * Flips a flag and makes the picture's visibility follow it.
 */
#include "gameplay/BGController.h"

#include "engine/core/SceneObject.h"

void BGController::ChangeBG() {
    _isUseBGByCam = !_isUseBGByCam;
    if (_rawImage) _rawImage->SetActive(_isUseBGByCam);
}
