#pragma once
// The 2D physics API: global settings, stepping, queries and the layer collision matrix.
//
// Units: positions, lengths and velocities are world units (see PhysicsUnits.h for how they map onto
// Box2D); angles are degrees, angular velocities degrees per second. No body travels more than 0.25
// units in one step (12.5 units/s at the default 0.02 s step); faster velocities are cut to that.
//
// Stepping: in FixedUpdate mode the world steps once per fixed step of the frame loop, after the
// FixedUpdate callbacks, and then delivers the collision and trigger callbacks. In Script mode nothing
// moves unless Simulate(dt) is called. Before each step bodies whose transform was moved by code are
// teleported there; after it, transforms follow their bodies.
//
// Queries see the world as of the last step (plus colliders added since); call SyncTransforms() first
// to make them see transforms moved by code since then.
#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

enum class SimulationMode2D {
    FixedUpdate, // stepped by the frame loop
    Script       // stepped only by Physics2D::Simulate
};

// Which colliders a query reports.
struct ContactFilter2D {
    bool useTriggers = false;  // report trigger colliders too
    bool useLayerMask = false; // report only colliders whose object's layer is in layerMask
    int layerMask = -1;

    static ContactFilter2D NoFilter() { return {true, false, -1}; }
    ContactFilter2D& SetLayerMask(int mask) {
        layerMask = mask;
        useLayerMask = true;
        return *this;
    }
    bool IsFilteringLayerMask(int layer) const {
        return useLayerMask && (layerMask & (1 << (layer & 31))) == 0;
    }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    Vector2 centroid;
    float distance = 0.0f;
    float fraction = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // World units per second squared. Setting a different value wakes every body (Box2D does not).
    static Vector2 gravity();
    static void setGravity(Vector2 gravity);

    static SimulationMode2D simulationMode();
    static void setSimulationMode(SimulationMode2D mode);
    // Steps the world by `dt` seconds and delivers the callbacks. Only in Script mode (elsewhere it logs
    // a warning and returns false); a non-positive or non-finite dt is refused.
    static bool Simulate(float dt);
    // Teleports every body whose transform was moved by code since the last step.
    static void SyncTransforms();

    // Solver iterations per step (defaults 8 and 3).
    static int velocityIterations();
    static void setVelocityIterations(int n);
    static int positionIterations();
    static void setPositionIterations(int n);
    // Whether queries without a contact filter report trigger colliders (default true).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    // Whether a ray that starts inside a collider reports it (default true).
    static bool queriesStartInColliders();
    static void setQueriesStartInColliders(bool hit);
    // Whether bodies may fall asleep when at rest (default true).
    static bool allowSleeping();
    static void setAllowSleeping(bool allow);

    // --- layer collision matrix (32 layers; all collide by default)
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that collide with `layer`, as a bit mask.
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);

    // --- queries. Result buffers belong to the caller; at most results.size() colliders are written and
    // the count written is returned (an empty buffer returns 0).
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask = DefaultRaycastLayers);
    static int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::span<Collider2D*> results);
    // Colliders overlapping a box `size` across centred on `point`, turned by `angle` degrees.
    static int OverlapBox(Vector2 point, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::span<Collider2D*> results);
    // Colliders overlapping `collider` (itself excluded).
    static int OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                    int layerMask = DefaultRaycastLayers);
    // The first collider along the ray. A zero direction or zero distance is a point query at `origin`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers);

    // The drop solver: bodies marked as liquid drops (Rigidbody2D::setLiquidDrop) move in a solver of
    // their own, made for many equal frictionless circles, instead of in Box2D (on by default). Their
    // API, queries and callbacks stay the same. It may use worker threads (default up to 4 threads in
    // all; 1 keeps it on the stepping thread); the result does not depend on their number.
    static bool dropSolver();
    static void setDropSolver(bool on);
    static int dropSolverThreads();
    static void setDropSolverThreads(int threads);

    // Physics units per world unit (see PhysicsUnits.h).
    static float unitsPerWorldUnit();

    // Figures of the world, for tests and benchmarks.
    struct Stats {
        int bodies = 0;
        int awakeBodies = 0;
        int contacts = 0;         // Box2D contacts: pairs whose broad-phase boxes overlap
        int touchingContacts = 0; // of those, pairs whose shapes touch
        int trackedPairs = 0;     // collider pairs currently reported as touching
        int solverThreads = 0;    // threads the drop solver stepped the drops with (0: no drops)
    };
    static Stats GetStats();
};

} // namespace engine
