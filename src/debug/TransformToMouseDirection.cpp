/*
 * Turns the pointer's offset from this object into a rotation about z and a pouring speed each
 * frame, then starts or stops the spawner to match the button. Start leaves the spawner idle until
 * the first press.
 */
#include "debug/TransformToMouseDirection.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void TransformToMouseDirection::Start() {
    w2 = GetComponent<Brimflow::Brimflow_Spawner>();
    if (!w2) return;
    w2->setIsSpawning(false);
    w2->StopSpawning();
}

void TransformToMouseDirection::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector3 pointer = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    pointer.z = 0;
    dir = transform()->position() - pointer;
    // Up along -dir: an upright object turned by a about z has up (-sin a, cos a).
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A pointer on the object gives no direction, so the last rotation stays.
    if (len > 1e-5f) {
        // A pointer straight to the right gives dir (-1, 0) and so -90 degrees.
        const float deg = std::atan2(dir.x, -dir.y) * 57.29578f;
        transform()->setEulerAngles({0, 0, deg});
    }
    if (!w2) return;
    // A distance of 2 gives 6, raised to 7; 5 gives 15; 10 gives 30, cut to 25.
    w2->Speed = std::clamp(3.0f * dir.magnitude(), 7.0f, 25.0f);
    const bool held = engine::Input::GetMouseButton(0);
    if (held && !w2->IsSpawning()) w2->Spawn();
    if (!held && w2->IsSpawning()) w2->StopSpawning();
}
