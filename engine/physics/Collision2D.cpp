/*
 * Hands out a collision's contact points lazily: each accessor that reads them calls Gather first,
 * which asks the physics world only while gathered_ is unset.
 */
#include "engine/physics/Collision2D.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Collision2D::Gather() const {
    if (gathered_) return;
    // Set even when there is no world, so later calls do not retry.
    gathered_ = true;
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->GatherContacts(*this, points_);
}

int Collision2D::contactCount() const {
    Gather();
    return static_cast<int>(points_.size());
}

ContactPoint2D Collision2D::GetContact(int index) const {
    Gather();
    // A bad index yields a default contact, whose collider pointers are null.
    if (index < 0 || index >= static_cast<int>(points_.size())) return {};
    return points_[static_cast<std::size_t>(index)];
}

int Collision2D::GetContacts(std::span<ContactPoint2D> results) const {
    Gather();
    // With room for 2 and 5 points held, only the first 2 are copied.
    std::size_t n = std::min(results.size(), points_.size());
    std::copy_n(points_.begin(), n, results.begin());
    return static_cast<int>(n);
}

const std::vector<ContactPoint2D>& Collision2D::contacts() const {
    Gather();
    return points_;
}

Vector2 Collision2D::relativeVelocity() const {
    // A missing or destroyed body counts as standing still.
    Vector2 incoming = rigidbody && !rigidbody->destroyed() ? rigidbody->velocity() : Vector2{};
    Vector2 own = otherRigidbody && !otherRigidbody->destroyed() ? otherRigidbody->velocity() : Vector2{};
    return incoming - own;
}

} // namespace engine
