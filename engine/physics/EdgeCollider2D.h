#pragma once
// An open line of segments (zero thickness: fine for static ground, not for walls that drops hit hard).
#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D)
public:
    EdgeCollider2D();
    ColliderType2D type() const override { return ColliderType2D::Edge; }
    const std::vector<Vector2>& points() const { return points_; }
    // Fewer than 2 points leave the collider without a shape (logged as an error); non-finite points
    // are refused.
    void setPoints(std::vector<Vector2> points);
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

protected:
    void BuildPieces(std::vector<physics2d::ShapePiece>& out) const override;

private:
    std::vector<Vector2> points_;
};

} // namespace engine
