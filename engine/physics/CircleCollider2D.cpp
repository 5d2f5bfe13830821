/*
 * Turns a radius and the inherited offset into one circle piece, in collider space and without the
 * transform's scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_) return;
    if (!std::isfinite(radius)) {
        Debug::LogError(Describe() + ": the radius must be finite; keeping the previous one");
        return;
    }
    if (!(radius > 0.0f))
        Debug::LogError(Describe() + ": the radius must be above zero; the collider has no shape");
    // Stored even at zero or below, so a collider that had a shape loses it at the next rebuild.
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildPieces(std::vector<physics2d::ShapePiece>& out) const {
    // Leaves the list untouched when there is no usable radius.
    if (!(radius_ > 0.0f)) return;
    physics2d::ShapePiece p;
    p.kind = physics2d::ShapePiece::Kind::Circle;
    p.center = offset();
    p.radius = radius_;
    out.push_back(std::move(p));
}

} // namespace engine
