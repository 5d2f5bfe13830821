/*
 * Puts a component front on a Box2D body that PhysicsWorld2D looks after. Settings are kept in
 * members, so they can be changed while there is no body, and are passed on when there is one.
 * Nearly all access goes through liveBody(), which lets the world flush first and returns null
 * when the component is not registered. Values cross the border through ToPhysics and ToWorld, and
 * angles are degrees outside and radians inside. Changes that affect more than one Box2D setting,
 * such as type, mass, teleports and materials, are handed to the world.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using namespace physics2d;

// While a body exists it holds the current velocities and the members may be stale, so the copy
// reads the body and converts back to world units and degrees. The runtime state in rt_ is not
// copied, so the copy has no body of its own yet.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), bodyType_(other.bodyType_), simulated_(other.simulated_),
      velocity_(other.rt_.body ? ToWorld(other.rt_.body->GetLinearVelocity()) : other.velocity_),
      angularVelocity_(other.rt_.body ? other.rt_.body->GetAngularVelocity() * Mathf::Rad2Deg
                                      : other.angularVelocity_),
      gravityScale_(other.gravityScale_), drag_(other.drag_), angularDrag_(other.angularDrag_),
      mass_(other.mass_), useAutoMass_(other.useAutoMass_), constraints_(other.constraints_),
      material_(other.material_), detection_(other.detection_), liquidDrop_(other.liquidDrop_) {}

// Needed when the component is destroyed while still registered, since the world would otherwise
// keep a pointer to it.
Rigidbody2D::~Rigidbody2D() {
    if (rt_.registered)
        if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Require()) w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->RemoveBody(this);
    // A move asked for before disabling must not be carried out after the next enable.
    rt_.hasMoveTarget = rt_.hasRotationTarget = false;
}

// Returns the body, or null when the component is not registered. A pending component makes the
// world flush first, so even a plain getter can set off that work. Callers must handle null.
b2Body* Rigidbody2D::liveBody() const {
    if (!rt_.registered) return nullptr;
    if (rt_.pending)
        if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->Flush();
    return rt_.body;
}

bool Rigidbody2D::Finite(Vector2 v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    Debug::LogError("Rigidbody2D on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                    "': rejected a non-finite " + what);
    return false;
}

// Borrows the vector check with a y of 0, which is always finite.
bool Rigidbody2D::Finite(float v, const char* what) const {
    return Finite(Vector2{v, 0.0f}, what);
}

// --- type and switches ------------------------------------------------------------------------------------

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    ApplyType();
}

// False picks Dynamic whatever the type was before.
void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// Without a body nothing needs to be told, as bodyType_ already holds the new type.
void Rigidbody2D::ApplyType() {
    if (b2Body* b = liveBody())
        if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) {
            (void)b;
            w->BodyTypeChanged(this);
        }
}

// Without a body only the flag is stored. With one, the order is: enable or disable the body,
// correct the world's count of continuous bodies, then let the world deliver what is pending.
void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    b2Body* b = liveBody();
    if (!b) return;
    PhysicsWorld2D* w = PhysicsWorld2D::Instance();
    b->SetEnabled(simulated); // leaving the world ends the body's contacts
    // countedContinuous remembers whether this body is part of the world's count, so each change
    // is reported once. A simulated continuous body that is switched off goes from true to false
    // and reports -1.
    if (rt_.countedContinuous != (simulated && detection_ == CollisionDetectionMode2D::Continuous) && w) {
        rt_.countedContinuous = !rt_.countedContinuous;
        w->AdjustContinuous(rt_.countedContinuous ? 1 : -1);
    }
    if (w) w->DeliverPending();
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    if (mode == detection_) return;
    detection_ = mode;
    b2Body* b = liveBody();
    if (!b) return;
    b->SetBullet(mode == CollisionDetectionMode2D::Continuous);
    // Only simulated bodies are counted, so a body that is switched off can change its mode
    // without touching the count.
    bool want = simulated_ && mode == CollisionDetectionMode2D::Continuous;
    if (want != rt_.countedContinuous)
        if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) {
            rt_.countedContinuous = want;
            w->AdjustContinuous(want ? 1 : -1);
        }
}

// --- motion -----------------------------------------------------------------------------------------------

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = liveBody()) return ToWorld(b->GetLinearVelocity());
    return velocity_;
}

// Without a body the value waits in velocity_. With one, only the body is changed and velocity_
// keeps its old value, which is why the getter asks the body first.
void Rigidbody2D::setVelocity(Vector2 v) {
    if (!Finite(v, "velocity")) return;
    b2Body* b = liveBody();
    if (!b) {
        velocity_ = v;
        return;
    }
    b2Vec2 pv = ToPhysics(v);
    const b2Vec2& cur = b->GetLinearVelocity();
    if (pv.x == cur.x && pv.y == cur.y) return; // no wake-up for an unchanged value
    b->SetLinearVelocity(pv);
    // Setting zero does not wake a sleeping body, since it is at rest already.
    if (pv.x != 0.0f || pv.y != 0.0f) b->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = liveBody()) return b->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond, "angular velocity")) return;
    b2Body* b = liveBody();
    if (!b) {
        angularVelocity_ = degreesPerSecond;
        return;
    }
    float w = degreesPerSecond * Mathf::Deg2Rad;
    // Compared in radians, the unit the body stores, so an unchanged value leaves a sleeping body
    // asleep.
    if (w == b->GetAngularVelocity()) return;
    b->SetAngularVelocity(w);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (scale == gravityScale_ || !Finite(scale, "gravity scale")) return;
    gravityScale_ = scale;
    if (b2Body* b = liveBody()) {
        b->SetGravityScale(scale);
        // A sleeping body is not simulated and would hang in place under the new scale until
        // something else woke it.
        b->SetAwake(true);
    }
}

void Rigidbody2D::setDrag(float drag) {
    if (drag == drag_ || !Finite(drag, "drag")) return;
    // Negative damping would speed the body up, so it is clamped to zero.
    drag_ = drag < 0.0f ? 0.0f : drag;
    if (b2Body* b = liveBody()) b->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (drag == angularDrag_ || !Finite(drag, "angular drag")) return;
    angularDrag_ = drag < 0.0f ? 0.0f : drag;
    if (b2Body* b = liveBody()) b->SetAngularDamping(angularDrag_);
}

// --- mass -------------------------------------------------------------------------------------------------

float Rigidbody2D::mass() const {
    if (!useAutoMass_) return mass_;
    b2Body* b = liveBody();
    if (!b) return mass_;
    // From the pieces themselves: a frozen (kinematic in Box2D) body still has the mass of its shapes.
    float m = 0.0f;
    // Each fixture works out its mass from its density and shape, so fixtures of 2 and 3 give 5.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
    }
    return m;
}

void Rigidbody2D::setMass(float mass) {
    if (mass == mass_) return;
    if (!Finite(mass, "mass")) return;
    if (!(mass > 0.0f)) {
        Debug::LogError("Rigidbody2D on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                        "': the mass must be above zero; keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    // With auto mass on, the value is only remembered; it takes effect when setUseAutoMass(false)
    // applies it.
    if (!useAutoMass_ && liveBody())
        if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->ApplyMass(this);
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    if (autoMass == useAutoMass_) return;
    useAutoMass_ = autoMass;
    if (liveBody())
        if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->ApplyMass(this);
}

// Box2D gives the inertia about the body's origin, not its centre of mass. It is mass times length
// squared, so it is converted with the area scale. Without a body the result is 0.
float Rigidbody2D::inertia() const {
    b2Body* b = liveBody();
    return b ? AreaToWorld(b->GetInertia()) : 0.0f;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (b2Body* b = liveBody()) return ToWorld(b->GetWorldCenter());
    return position();
}

// --- constraints and material -----------------------------------------------------------------------------

void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
    if (constraints == constraints_) return;
    RigidbodyConstraints2D old = constraints_;
    // Stored before the world is called, so that whatever it reads from this object already has
    // the new flags.
    constraints_ = constraints;
    b2Body* b = liveBody();
    if (!b) return;
    // Compares the old flag with the new one, so a change of position flags alone does not stop
    // the spin.
    if (HasFlag(old, RigidbodyConstraints2D::FreezeRotation) != freezeRotation()) {
        b->SetFixedRotation(freezeRotation());
        if (freezeRotation()) b->SetAngularVelocity(0.0f);
    }
    bool wasPinned = HasFlag(old, RigidbodyConstraints2D::FreezePosition);
    bool pinned = HasFlag(constraints_, RigidbodyConstraints2D::FreezePosition);
    // A body frozen in position is kinematic in Box2D, so crossing that line is a change of type
    // and not just of mass.
    if (wasPinned != pinned) {
        if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->BodyTypeChanged(this);
    } else if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) {
        // SetFixedRotation makes Box2D recompute the mass from the fixtures, so the mass has to be
        // applied again after it.
        w->ApplyMass(this);
    }
    // A sleeping body would not react to a constraint that was just lifted.
    b->SetAwake(true);
}

// Sets or clears the rotation bit only, so the position constraints survive.
void Rigidbody2D::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : static_cast<RigidbodyConstraints2D>(
                                static_cast<int>(constraints_) &
                                ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation)));
}

void Rigidbody2D::setSharedMaterial(PhysicsMaterial2D* material) {
    if (material == material_.get()) return;
    material_ = material;
    // The colliders attached to this body are refreshed one by one after the new material is
    // stored.
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance())
        for (Collider2D* c : rt_.colliders)
            w->ApplyMaterials(c);
}

// --- pose -------------------------------------------------------------------------------------------------

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = liveBody()) return ToWorld(b->GetPosition());
    if (Transform* t = transform()) {
        Vector3 p = t->position();
        return {p.x, p.y};
    }
    return {};
}

void Rigidbody2D::setPosition(Vector2 p) {
    if (!Finite(p, "position")) return;
    b2Body* b = liveBody();
    if (!b) {
        // The depth of the transform is kept, as a 2D position has no say over it.
        if (Transform* t = transform()) t->setPosition({p.x, p.y, t->position().z});
        return;
    }
    // Teleport takes the whole pose, so the current angle is passed along to keep the rotation.
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->Teleport(this, p, b->GetAngle());
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap the angle: two full turns read as 720. The transform's angle below comes
    // from its Euler angles instead.
    if (b2Body* b = liveBody()) return b->GetAngle() * Mathf::Rad2Deg;
    if (Transform* t = transform()) return t->eulerAngles().z;
    return 0.0f;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!Finite(degrees, "rotation")) return;
    b2Body* b = liveBody();
    if (!b) {
        // Replaces the whole rotation, so a tilt about x or y is lost.
        if (Transform* t = transform()) t->setRotation(Quaternion::AngleAxis(degrees, Vector3::forward()));
        return;
    }
    // The position goes out in world units but the angle in radians: 90 degrees is passed as about
    // 1.571.
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance())
        w->Teleport(this, ToWorld(b->GetPosition()), degrees * Mathf::Deg2Rad);
}

// Only records a target and moves nothing here. A later call replaces an earlier one, and
// OnDisable drops it.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Finite(p, "position")) return;
    rt_.hasMoveTarget = true;
    rt_.moveTarget = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!Finite(degrees, "rotation")) return;
    rt_.hasRotationTarget = true;
    // Kept in radians, while the position target above stays in world units.
    rt_.rotationTarget = degrees * Mathf::Deg2Rad;
}

// --- forces -----------------------------------------------------------------------------------------------

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force, "force")) return;
    b2Body* b = liveBody();
    // Forces on other body types, or without a body, are dropped and not saved for later. That
    // includes a dynamic body frozen in position, since Box2D holds it as kinematic.
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(ToPhysics(force), true);
    else
        b->ApplyLinearImpulseToCenter(ToPhysics(force), true);
}

// A force that does not pass through the centre of mass also turns the body. Both the force and
// the point are in world space and need converting.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (!Finite(force, "force") || !Finite(position, "position")) return;
    b2Body* b = liveBody();
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForce(ToPhysics(force), ToPhysics(position), true);
    else
        b->ApplyLinearImpulse(ToPhysics(force), ToPhysics(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Finite(torque, "torque")) return;
    b2Body* b = liveBody();
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Torque is force times length: two factors of the scale.
    float t = AreaToPhysics(torque);
    // Force acts over the next step, while the other mode changes the spin at once.
    if (mode == ForceMode2D::Force)
        b->ApplyTorque(t, true);
    else
        b->ApplyAngularImpulse(t, true);
}

// --- sleep ------------------------------------------------------------------------------------------------

bool Rigidbody2D::IsAwake() const {
    b2Body* b = liveBody();
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = liveBody()) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Putting a Box2D body to sleep also zeroes its velocities and drops its gathered forces, so
    // velocity() reads zero afterwards.
    if (b2Body* b = liveBody()) b->SetAwake(false);
}

int Rigidbody2D::attachedColliderCount() const {
    // Called only for its flush, so that the list is counted after pending work is done; the
    // returned body is not needed.
    liveBody();
    return static_cast<int>(rt_.colliders.size());
}

} // namespace engine
