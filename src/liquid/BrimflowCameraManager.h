#pragma once
// Holds the orthographic-bounds helper of the liquid's cameras.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Brimflow {

class BrimflowCameraManager : public engine::Component {
    ENGINE_COMPONENT(BrimflowCameraManager)
public:
    BrimflowCameraManager() { DisableFrameCallbacks(); }

    std::string a;
    float Size = 5.0f;

    // The box a camera sees: centred on it, (screen width / screen height x 2 x size, 2 x size, 0).
    static engine::Bounds OrthographicBounds(const engine::Camera& camera);
};

} // namespace Brimflow
