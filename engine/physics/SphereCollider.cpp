/*
 * Refuses non-finite sizes and positions, and works out the world sphere from the transform at
 * each query, so nothing cached here goes stale when the object moves.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        Debug::LogError(
            "SphereCollider: the radius must be finite and not negative; keeping the previous one");
        return;
    }
    radius_ = radius;
}

void SphereCollider::setCenter(Vector3 c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        Debug::LogError("SphereCollider: the center must be finite; keeping the previous one");
        return;
    }
    center_ = c;
}

Collider::Sphere SphereCollider::WorldSphere() const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    // The largest axis scale wins, so the sphere stays round: a radius of 0.5 under scale (1, -3,
    // 2) gives 0.5 * 3 = 1.5.
    float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return {t->TransformPoint(center_), radius_ * k};
}

Bounds SphereCollider::bounds() const {
    Sphere s = WorldSphere();
    return {s.center, {s.radius, s.radius, s.radius}};
}

} // namespace engine
