/*
 * Holds the points of an open line and turns them into one chain piece for the 2D physics.
 * setPoints checks and stores a list, then signals the change through ShapeChanged; BuildPieces
 * reads the stored list.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    if (points == points_) return;
    // The whole list is checked before anything is stored, so one bad point leaves the old line
    // intact.
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Debug::LogError(Describe() + ": a point is not finite; keeping the previous points");
            return;
        }
    }
    // No return here: the short list is still stored, and BuildPieces then adds no piece for it.
    if (points.size() < 2)
        Debug::LogError(Describe() + ": an edge needs at least 2 points (got " +
                        std::to_string(points.size()) + "); the collider has no shape");
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildPieces(std::vector<physics2d::ShapePiece>& out) const {
    if (points_.size() < 2) return;
    physics2d::ShapePiece p;
    p.kind = physics2d::ShapePiece::Kind::Chain;
    Vector2 o = offset();
    // The offset goes into the copy only, so points() keeps returning what was set.
    for (Vector2 v : points_)
        p.points.push_back(v + o);
    out.push_back(std::move(p));
}

} // namespace engine
