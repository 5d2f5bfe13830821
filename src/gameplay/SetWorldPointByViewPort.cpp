/*
 * Converts the viewport point to a world point once, in Start, so later camera movement or a
 * change of screen shape is not followed.
 */
#include "gameplay/SetWorldPointByViewPort.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void SetWorldPointByViewPort::Start() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::Debug::LogWarning("SetWorldPointByViewPort on '" + gameObject()->name() +
                                  "': there is no main camera; the object stays where it is");
        return;
    }
    engine::Vector3 p = cam->ViewportToWorldPoint({_viewPos.x, _viewPos.y, 0.0f});
    // Puts the object on the z = 0 plane, whatever depth the camera conversion returns.
    p.z = 0.0f;
    transform()->setPosition(p);
}
