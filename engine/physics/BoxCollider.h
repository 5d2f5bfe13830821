/*
 * A box for the 3D collider base, which asks it for its world shape and its bounds.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 size); // finite, no side negative
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    Bounds bounds() const override;

protected:
    // Raycast() branches on this: false makes it read WorldBox() and leave WorldSphere() alone.
    bool isSphere() const override { return false; }
    Box WorldBox() const override;

private:
    Vector3 size_{1, 1, 1};
    Vector3 center_;
};

} // namespace engine
