#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    ColliderType2D type() const override { return ColliderType2D::Circle; }
    float radius() const { return radius_; }
    // A radius of zero or less is kept but leaves the collider without a shape (logged as an error);
    // a non-finite one is refused.
    void setRadius(float radius);

protected:
    void BuildPieces(std::vector<physics2d::ShapePiece>& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
