/*
 * Tests the pointer with a ray at both press and release, and keeps the press result in pressed_
 * between the two.
 */
#include "foundation/Button3D.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

using namespace engine;

bool Button3D::PointerOver() const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::kInfinity, Physics::AllLayers))
        return false;
    // The collider must sit on this very object; one on a child doesn't count.
    return hit.collider && hit.collider->gameObject() == gameObject();
}

void Button3D::Update() {
    if (Input::GetMouseButtonDown(0)) pressed_ = PointerOver();
    if (Input::GetMouseButtonUp(0)) {
        const bool fire = pressed_ && PointerOver();
        // Cleared before the event runs, so handlers see the press as finished; a release
        // elsewhere ends it too.
        pressed_ = false;
        if (fire) _event.Invoke();
    }
}
