#pragma once
// Zooms and raises the scene camera and the liquid's effect camera together, so the drops are always
// drawn where the world is.
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class Camera;
}

class CameraManager : public Singleton<CameraManager> {
    ENGINE_COMPONENT(CameraManager)
public:
    // Scene data.
    engine::Ref<engine::Camera> _mainCam;
    engine::Ref<engine::Camera> _effectCam;

    // Both cameras' orthographic size from the scene camera's current size to `value` in `time` seconds.
    void DoZoom(float value, float time);
    // Both cameras' local height to `value` in `time` seconds.
    void DoMoveY(float value, float time);
};
