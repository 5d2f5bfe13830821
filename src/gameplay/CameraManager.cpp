/*
 * Tweens two cameras to the same size and local height, skipping one that is not set.
 */
#include "gameplay/CameraManager.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

void CameraManager::DoZoom(float value, float time) {
    // One tween drives both sizes, so the effect camera takes the main camera's size from the
    // first update.
    const float from = _mainCam ? _mainCam->orthographicSize : value;
    engine::Ref<engine::Camera> mainCam = _mainCam;
    engine::Ref<engine::Camera> effectCam = _effectCam;
    engine::Tweens::Value(from, value, time, [mainCam, effectCam](const float& size) {
        if (mainCam) mainCam->orthographicSize = size;
        if (effectCam) effectCam->orthographicSize = size;
    }).SetTarget(this);
}

void CameraManager::DoMoveY(float value, float time) {
    if (_mainCam) engine::Tweens::LocalMoveY(_mainCam->transform(), value, time);
    if (_effectCam) engine::Tweens::LocalMoveY(_effectCam->transform(), value, time);
}
