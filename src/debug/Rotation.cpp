/*
 * Keeps the angle in a coroutine local, so the swing doesn't depend on Euler angles read back from
 * the transform.
 */
#include "debug/Rotation.h"

#include "engine/core/SceneObject.h"

#include "engine/core/Transform.h"

void Rotation::Start() {
    StartCoroutine(Swing());
}

engine::Routine Rotation::Swing() {
    engine::Vector3 angles = transform()->localEulerAngles();
    for (;;) {
        // With amount 1, z goes from 137 to 138, then the sign flips and it returns to 137.
        if (angles.z > 137 || angles.z < 110) amount = -amount;
        angles.z += amount;
        transform()->setLocalEulerAngles(angles);
        co_await engine::Wait::NextFrame();
    }
}
