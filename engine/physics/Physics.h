#pragma once
// A small 3D physics layer of our own: rigid bodies that move under gravity and forces, sphere and box
// colliders, trigger-enter callbacks and ray casts. Bodies do not collide with each other; nothing in
// the game needs more. It steps with the frame loop's fixed step, after the 2D world.
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class ForceMode {
    Force,         // mass times acceleration, over the next step
    Acceleration,  // acceleration, over the next step, whatever the mass
    Impulse,       // mass times velocity change, at once
    VelocityChange // velocity change, at once, whatever the mass
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void setGravity(Vector3 gravity);
    // Whether ray casts report trigger colliders (default true).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // The closest enabled collider on an active object that the ray enters within maxDistance. A ray
    // that starts inside a collider does not report that collider. A zero direction hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers);
};

} // namespace engine
