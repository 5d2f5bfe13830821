/*
 * Keeps a box as a local size and centre and turns it into a world box on demand. Nothing is
 * cached: WorldBox() reads the transform on each call, and bounds() builds on its result, so a
 * moved object needs no notice.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::setSize(Vector3 size) {
    // NaN would pass the sign tests, since it compares false with everything, so finiteness is
    // tested as well.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z) || size.x < 0.0f ||
        size.y < 0.0f || size.z < 0.0f) {
        Debug::LogError("BoxCollider: the size must be finite and not negative; keeping the previous one");
        return;
    }
    size_ = size;
}

void BoxCollider::setCenter(Vector3 c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        Debug::LogError("BoxCollider: the center must be finite; keeping the previous one");
        return;
    }
    center_ = c;
}

Collider::Box BoxCollider::WorldBox() const {
    Transform* t = transform();
    Quaternion q = t->rotation();
    Vector3 s = t->lossyScale();
    Box b;
    b.center = t->TransformPoint(center_);
    b.axis[0] = q * Vector3::right();
    b.axis[1] = q * Vector3::up();
    b.axis[2] = q * Vector3::forward();
    // A mirrored scale must not give negative half extents: side 2 at scale -3 gives 3.
    b.half = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f,
              std::fabs(size_.z * s.z) * 0.5f};
    return b;
}

Bounds BoxCollider::bounds() const {
    Box b = WorldBox();
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
        float h = i == 0 ? b.half.x : (i == 1 ? b.half.y : b.half.z);
        Vector3 a = b.axis[i] * h;
        // Summing the absolute parts of the three half axes gives the smallest upright box around
        // the turned one. Half extents of 1 turned 45 degrees about z give about (1.41, 1.41, 1).
        e += Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return {b.center, e};
}

} // namespace engine
