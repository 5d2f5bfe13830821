#pragma once
// A polygon collider of any number of points, split into convex pieces of at most 8 vertices (Box2D's
// limit). Each path is one polygon. Fewer than 3 points or points on one line leave the path without a
// shape; points whose outline crosses itself are replaced by their convex hull. Both are logged as
// errors when the points are set.
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D)
public:
    PolygonCollider2D();
    ColliderType2D type() const override { return ColliderType2D::Polygon; }

    // Path 0.
    const std::vector<Vector2>& points() const { return paths_[0]; }
    void setPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void setPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    int GetTotalPointCount() const;
    // Convex pieces of a path in the points' own space (no offset), as the shape uses them.
    const std::vector<std::vector<Vector2>>& GetConvexPieces(int path) const;

protected:
    void BuildPieces(std::vector<physics2d::ShapePiece>& out) const override;

private:
    void Decompose(int path);
    std::vector<std::vector<Vector2>> paths_;
    std::vector<std::vector<std::vector<Vector2>>> pieces_; // per path
};

} // namespace engine
