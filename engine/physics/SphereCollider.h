/*
 * Holds a sphere's radius and center in the object's own space and gives Collider the world-space
 * sphere through WorldSphere, from which bounds is also built.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float radius); // finite and not negative
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    Bounds bounds() const override;

protected:
    bool isSphere() const override { return true; }
    Sphere WorldSphere() const override;

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

} // namespace engine
