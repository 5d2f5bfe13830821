/*
 * Works out the world-space box an orthographic camera covers from its size and the screen's
 * shape: size 5 on a 1920 x 1080 screen gives half extents of about 8.89 by 5.
 */
#include "liquid/BrimflowCameraManager.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace Brimflow {

Bounds BrimflowCameraManager::OrthographicBounds(const Camera& camera) {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const float h = camera.orthographicSize * 2.0f;
    const Vector3 centre = camera.transform() ? camera.transform()->position() : Vector3{};
    return {centre, Vector3{aspect * h, h, 0.0f} * 0.5f};
}

} // namespace Brimflow
