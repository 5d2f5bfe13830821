#pragma once
// Base of the 2D colliders. A collider attaches to the closest Rigidbody2D on its object or its
// ancestors; without one it is static geometry that follows its own transform. The shape follows the
// transform's scale.
//
// Callbacks go to every component of the collider's object and, when different, of its rigid body's
// object: OnCollisionEnter2D/Stay2D/Exit2D between two solid colliders, OnTriggerEnter2D/Stay2D/Exit2D
// when either is a trigger. Enter comes once per pair, stay on every later physics step while the pair
// touches (collision stay is skipped while both bodies sleep; trigger stay never is), exit once, also
// when either collider is disabled or destroyed or its object deactivated.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;

enum class ColliderType2D { Circle, Box, Polygon, Edge };

namespace physics2d {
// One convex piece of a collider's shape in the collider's own space (offset applied, scale not).
struct ShapePiece {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Circle;
    Vector2 center;
    float radius = 0.0f;
    std::vector<Vector2> points; // polygon: convex, at most 8; chain: an open line
};
} // namespace physics2d

class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    virtual ColliderType2D type() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    // Mass per square world unit, used when the body's mass is automatic.
    float density() const { return density_; }
    void setDensity(float density);
    PhysicsMaterial2D* sharedMaterial() const { return material_.get(); }
    void setSharedMaterial(PhysicsMaterial2D* material);
    // The values in use: this collider's material, else its body's, else the defaults.
    float friction() const;
    float bounciness() const;

    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape as the transform places it now (empty at the transform's
    // position when there is no shape).
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    bool IsTouching(const Collider2D* other) const;
    int OverlapCollider(const ContactFilter2D& filter, std::span<Collider2D*> results) const;
    // Box2D shapes this collider has in the world now (0 while disabled or without a valid shape).
    int shapeCount() const { return static_cast<int>(rt_.fixtures.size()); }
    // The shape's pieces in collider space (offset applied, transform not).
    std::vector<physics2d::ShapePiece> GetShapePieces() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Geometry changed: the world rebuilds the shape before the next step or query.
    void ShapeChanged();
    virtual void BuildPieces(std::vector<physics2d::ShapePiece>& out) const = 0;
    // For log lines: "CircleCollider2D on 'Drop'".
    std::string Describe() const;

public:
    // Live state kept by the physics world; a copy (Instantiate) starts without any.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        b2Body* body = nullptr; // the body the fixtures are on
        // Looked at in every step, next to the body: the transform (the object's, for good) and its
        // count of changes when it was last checked (the same: nothing to check).
        Transform* transform = nullptr;
        bool builtChangesKnown = false;
        uint32_t builtChanges = 0;
        Rigidbody2D* rb = nullptr;
        bool ownBody = false; // a static body of this collider's own
        // While it has one fixture: that fixture, as the rebuild that made it left it, is a solid circle
        // (fixtures are only ever made by a rebuild, which works this out again).
        bool soleCircle = false;
        std::vector<b2Fixture*> fixtures;
        bool registered = false;
        bool pending = false; // waiting for a rebuild
        bool reshape = false; // geometry changed (in-place update allowed)
        int pendingIndex = -1;
        int index = -1;
        int staticIndex = -1; // in the world's list of self-owned static bodies
        Vector3 builtScale{1, 1, 1};
        int layer = 0;
        uint32_t stamp = 0; // de-duplication in queries
        Vector3 syncedPos;
        Quaternion syncedRot;
        float appliedFriction = -1.0f;
        float appliedBounciness = -1.0f;
        bool badPoseLogged = false;
        bool solverDrop = false; // the circle of a drop the drop solver moves
        // Scale check without walking up the hierarchy: local scale and parent as last built.
        Vector3 builtLocalScale{1, 1, 1};
        const Transform* builtParent = nullptr;
        Matrix4x4 builtParentWorld;
        // Which callbacks the receiving objects listen for, and what it was computed from.
        uint8_t listenMask = 0;
        bool maskKnown = false;
        uint64_t maskRun = 0; // callback run in which it was last checked
        std::size_t maskOwnCount = 0;
        const Component* maskOwnLast = nullptr;
        const SceneObject* maskExtra = nullptr;
        std::size_t maskExtraCount = 0;
        const Component* maskExtraLast = nullptr;
    };

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.0f;
    Ref<PhysicsMaterial2D> material_;
    Runtime rt_;
};

} // namespace engine
