#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    ColliderType2D type() const override { return ColliderType2D::Box; }
    Vector2 size() const { return size_; }
    // A side of zero or less is kept but leaves the collider without a shape (logged as an error); a
    // non-finite size is refused.
    void setSize(Vector2 size);
    // The four corners in collider space, counter-clockwise from bottom left (offset applied).
    std::vector<Vector2> Corners() const;

protected:
    void BuildPieces(std::vector<physics2d::ShapePiece>& out) const override;

private:
    Vector2 size_{1, 1};
};

} // namespace engine
