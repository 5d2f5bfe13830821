#pragma once
// A 2D rigid body. Colliders on its object and on descendant objects (without a closer body of their
// own) move with it. While its object is inactive the body is out of the world.
//
// Moving the transform by code (or moving a parent) teleports the body at the next step; after each
// step the transform follows the body (z and the parent are kept). A body nested under another moving
// body is carried along like that too, not simulated on its own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7
};
inline constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
inline constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode2D { Force, Impulse };

// Discrete: no continuous collision (drops use this; walls must be thick). Continuous: the body is a
// Box2D bullet. Box2D 2.4 runs its time-of-impact pass for the whole world or not at all, so while any
// simulated body is Continuous every body pays for that pass against static geometry.
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    // Every setter returns at once when the value does not change, so settings can be re-applied every
    // frame for free. Non-finite values are refused with an error and change nothing.
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic);
    // A body that is not simulated is out of the world: no collisions, no triggers, no queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const; // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; } // linear damping, 1/s
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // The body's mass: from its colliders' areas and densities when useAutoMass, else the set value.
    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool autoMass);
    float inertia() const; // world units: mass times length squared
    Vector2 worldCenterOfMass() const;

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void setFreezeRotation(bool freeze);

    // Used by attached colliders that have no material of their own.
    PhysicsMaterial2D* sharedMaterial() const { return material_.get(); }
    void setSharedMaterial(PhysicsMaterial2D* material);

    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);

    // The body's pose in the world (the transform follows it after each step; setting it also moves the
    // transform at once).
    Vector2 position() const;
    void setPosition(Vector2 p);
    float rotation() const; // degrees
    void setRotation(float degrees);
    // Moves the body to `p` during the next step, pushing what lies in the way (meant for kinematic
    // bodies); the velocity is restored afterwards.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // Marks the body as one of the liquid's drops. While the world's drop solver is on (see
    // Physics2D::setDropSolver), a marked dynamic body whose only collider is one solid circle moves
    // with the other drops in that solver instead of in Box2D; everything on this class and on the
    // collider works the same either way. Copies keep the mark.
    bool isLiquidDrop() const { return liquidDrop_; }
    void setLiquidDrop(bool drop) { liquidDrop_ = drop; }

    // Colliders currently attached to this body.
    int attachedColliderCount() const;
    const std::vector<Collider2D*>& attachedColliders() const { return rt_.colliders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    // Live state; a copy (Instantiate) starts without any.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        b2Body* body = nullptr;
        // What the world looks at in every step comes first, side by side: the transform (the object's,
        // for good), its count of changes when its pose was taken (while it is the same, nothing moved
        // it) and the moves asked for.
        Transform* transform = nullptr;
        bool changesKnown = false;
        uint32_t syncedChanges = 0;
        bool hasMoveTarget = false;
        bool hasRotationTarget = false;
        Vector2 moveTarget;
        float rotationTarget = 0.0f;
        bool registered = false;
        bool pending = false; // waiting for the world to make its body
        int pendingIndex = -1;
        int index = -1; // in the world's body list
        bool countedContinuous = false;
        std::vector<Collider2D*> colliders;
        Vector3 syncedPos; // the transform pose last written or adopted
        Quaternion syncedRot;
        float syncedAngle = 0.0f; // radians, as Box2D had it when the transform was last written
        // The same pose as local values under a parent whose matrix is remembered: while they all
        // match, code has not moved the transform and no world pose needs computing.
        bool localsKnown = false;
        Vector3 syncedLocalPos;
        Quaternion syncedLocalRot;
        const Transform* syncedParent = nullptr;
        Matrix4x4 syncedParentWorld;
        bool badPoseLogged = false;
        Collider2D* dropCollider = nullptr; // its circle while the drop solver moves it
        bool badDropLogged = false;
    };

    b2Body* liveBody() const; // the body after pending changes are made (null when out of the world)
    bool Finite(Vector2 v, const char* what) const;
    bool Finite(float v, const char* what) const;
    void ApplyType();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Vector2 velocity_; // kept while there is no body
    float angularVelocity_ = 0.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    Ref<PhysicsMaterial2D> material_;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    bool liquidDrop_ = false;
    Runtime rt_;
};

} // namespace engine
