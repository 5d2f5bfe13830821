/*
 * Moves a 3D body by its own velocities, without a solver. Forces given as Force or Acceleration
 * gather in pending_ until Integrate uses them up, while the other two modes change the velocity
 * at once. Integrate then applies gravity and drag and writes the new pose into the transform. The
 * setters turn away non-finite values first, so one bad number cannot spread through later steps.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld3D.h"

namespace engine {

// pending_ is left out, so a copy starts unregistered and without gathered forces, and joins the
// world through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), velocity_(other.velocity_), angularVelocity_(other.angularVelocity_),
      mass_(other.mass_), drag_(other.drag_), angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_), isKinematic_(other.isKinematic_) {}

// Covers a body destroyed while still registered, so that the world is told before the object is
// gone.
Rigidbody::~Rigidbody() {
    if (pending_.registered)
        if (PhysicsWorld3D* w = PhysicsWorld3D::Instance()) w->Remove(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::Require()) w->Add(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::Instance()) w->Remove(this);
}

bool Rigidbody::Finite(Vector3 v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Debug::LogError("Rigidbody on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                    "': rejected a non-finite " + what);
    return false;
}

void Rigidbody::setVelocity(Vector3 v) {
    if (Finite(v, "velocity")) velocity_ = v;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (Finite(w, "angular velocity")) angularVelocity_ = w;
}

// Forces and torques are divided by the mass, so zero must never be stored.
void Rigidbody::setMass(float mass) {
    if (!Finite({mass, 0, 0}, "mass")) return;
    if (!(mass > 0.0f)) {
        Debug::LogError("Rigidbody on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                        "': the mass must be above zero; keeping the previous one");
        return;
    }
    mass_ = mass;
}

void Rigidbody::setDrag(float drag) {
    if (Finite({drag, 0, 0}, "drag")) drag_ = drag < 0.0f ? 0.0f : drag;
}

void Rigidbody::setAngularDrag(float drag) {
    if (Finite({drag, 0, 0}, "angular drag")) angularDrag_ = drag < 0.0f ? 0.0f : drag;
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Forces gathered before the switch belong to the old mode and must not act after it; the
    // velocities stay.
    pending_.acceleration = pending_.angularAcceleration = {};
}

Vector3 Rigidbody::position() const {
    Transform* t = transform();
    return t ? t->position() : Vector3{};
}

void Rigidbody::setPosition(Vector3 p) {
    if (!Finite(p, "position")) return;
    if (Transform* t = transform()) t->setPosition(p);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Finite runs first, so a bad force is logged even when the body is kinematic and would ignore
    // it.
    if (!Finite(force, "force") || isKinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        // A force of 10 on a mass of 2 adds an acceleration of 5; over a step of 0.02 that becomes
        // 0.1 of velocity.
        pending_.acceleration += force / mass_;
        break;
    case ForceMode::Acceleration:
        pending_.acceleration += force;
        break;
    case ForceMode::Impulse:
        velocity_ += force / mass_;
        break;
    case ForceMode::VelocityChange:
        velocity_ += force;
        break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Finite(torque, "torque") || isKinematic_) return;
    // No shapes are integrated for inertia here: a body turns as a unit sphere of its mass would.
    switch (mode) {
    case ForceMode::Force:
        pending_.angularAcceleration += torque / mass_;
        break;
    case ForceMode::Acceleration:
        pending_.angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        angularVelocity_ += torque / mass_;
        break;
    case ForceMode::VelocityChange:
        angularVelocity_ += torque;
        break;
    }
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
    Vector3 accel = pending_.acceleration;
    Vector3 angular = pending_.angularAcceleration;
    // Cleared before the kinematic test, so each call starts the next gathering from zero whether
    // or not the body moves.
    pending_.acceleration = pending_.angularAcceleration = {};
    if (isKinematic_) return;
    if (useGravity_) accel += gravity;
    // Dividing by 1 + drag * dt shrinks the velocity but never flips its sign, however large the
    // drag: 10 with drag 1 and dt 0.02 becomes about 9.8. The new velocity then moves the
    // position.
    velocity_ = (velocity_ + accel * dt) * (1.0f / (1.0f + drag_ * dt));
    angularVelocity_ = (angularVelocity_ + angular * dt) * (1.0f / (1.0f + angularDrag_ * dt));
    Transform* t = transform();
    if (velocity_ != Vector3{}) t->setPosition(t->position() + velocity_ * dt);
    float w = angularVelocity_.magnitude();
    // The axis is the angular velocity divided by its length, so a body that does not turn has to
    // be skipped. Normalizing keeps rounding errors from building up in the rotation.
    if (w > 0.0f) {
        Quaternion turn = Quaternion::AngleAxis(w * dt * Mathf::Rad2Deg, angularVelocity_ / w);
        t->setRotation((turn * t->rotation()).normalized());
    }
}

} // namespace engine
