/*
 * Forwards the static 3D physics calls to the world that PhysicsWorld3D::Require returns, which
 * holds the settings. When it returns null, reads give fixed defaults, writes are dropped and ray
 * casts report no hit. Vectors are checked for finite values before they reach the world.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld3D.h"

namespace engine {

Vector3 Physics::gravity() {
    PhysicsWorld3D* w = PhysicsWorld3D::Require();
    return w ? w->gravity : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::setGravity(Vector3 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Debug::LogError("Physics: gravity must be finite; keeping the previous value");
        return;
    }
    if (PhysicsWorld3D* w = PhysicsWorld3D::Require()) w->gravity = g;
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld3D* w = PhysicsWorld3D::Require();
    return w ? w->queriesHitTriggers : true;
}

void Physics::setQueriesHitTriggers(bool hit) {
    if (PhysicsWorld3D* w = PhysicsWorld3D::Require()) w->queriesHitTriggers = hit;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    // Cleared before any check, so a refused or missed cast never leaves the caller's earlier hit
    // in place.
    hit = {};
    // Only NaN is refused for maxDistance, because infinity is its default and means an unlimited
    // ray.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z) ||
        !std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z) ||
        std::isnan(maxDistance)) {
        Debug::LogError("Physics.Raycast: the origin and direction must be finite; nothing hit");
        return false;
    }
    PhysicsWorld3D* w = PhysicsWorld3D::Require();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

// The hit is filled and thrown away, so both overloads share the same checks.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

} // namespace engine
