/*
 * Turns a size and the inherited offset into one four-cornered polygon piece. Setters only store
 * the value and report the change through ShapeChanged(); the piece is made when BuildPieces() is
 * called.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

void BoxCollider2D::setSize(Vector2 size) {
    if (size == size_) return;
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        Debug::LogError(Describe() + ": the size must be finite; keeping the previous one");
        return;
    }
    if (!(size.x > 0.0f) || !(size.y > 0.0f))
        Debug::LogError(Describe() + ": both sides must be above zero; the collider has no shape");
    size_ = size;
    ShapeChanged();
}

std::vector<Vector2> BoxCollider2D::Corners() const {
    // Size (2, 1) with offset (1, 0) runs from (0, -0.5) to (2, 0.5).
    Vector2 h = size_ * 0.5f, o = offset();
    return {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
}

void BoxCollider2D::BuildPieces(std::vector<physics2d::ShapePiece>& out) const {
    // A flat or negative box adds no piece, so the caller must expect an empty list.
    if (!(size_.x > 0.0f) || !(size_.y > 0.0f)) return;
    physics2d::ShapePiece p;
    p.kind = physics2d::ShapePiece::Kind::Polygon;
    p.points = Corners();
    out.push_back(std::move(p));
}

} // namespace engine
