#pragma once
// A 3D rigid body of the small 3D layer: velocity, gravity, drag and forces, integrated each fixed
// step straight into its transform. Kinematic bodies are moved by code only.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class PhysicsWorld3D;

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Non-finite values are refused with an error.
    Vector3 velocity() const { return velocity_; }
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const { return angularVelocity_; } // radians per second
    void setAngularVelocity(Vector3 w);
    float mass() const { return mass_; }
    void setMass(float mass); // above zero
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);

    Vector3 position() const;
    void setPosition(Vector3 p);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;
    bool Finite(Vector3 v, const char* what) const;
    void Integrate(float dt, Vector3 gravity);

    Vector3 velocity_;
    Vector3 angularVelocity_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    // Forces gathered until the next step (not copied).
    struct Pending {
        Pending() = default;
        Pending(const Pending&) {}
        Pending& operator=(const Pending&) { return *this; }
        Vector3 acceleration;
        Vector3 angularAcceleration;
        bool registered = false;
        int index = -1;
    } pending_;
};

} // namespace engine
