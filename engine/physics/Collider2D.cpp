/*
 * Common part of the 2D colliders: holds their settings and passes changes on to the physics
 * world. A new offset or geometry marks a reshape, a trigger switch a rebuild, while density and
 * material are applied at once. With no world around, the setters just store the value. Touch and
 * overlap questions go to the world, but bounds() and GetShapePieces() are worked out here from
 * the subclass's BuildPieces().
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// rt_ is not in the list on purpose: the copy must not share fixtures, body or list positions with
// the original, and starts unregistered.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other), isTrigger_(other.isTrigger_), offset_(other.offset_), density_(other.density_),
      material_(other.material_) {}

Collider2D::~Collider2D() {
    // Covers a collider destroyed while still registered, so that the world does not keep a
    // dangling pointer.
    if (rt_.registered)
        if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->RemoveCollider(this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Require()) w->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->RemoveCollider(this);
}

std::string Collider2D::Describe() const {
    // Works without an object too, showing '?' in place of the name.
    return std::string(TypeName()) + " on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
}

void Collider2D::ShapeChanged() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->MarkReshape(this);
}

void Collider2D::setIsTrigger(bool trigger) {
    // Setting the same value again must not cost a rebuild, which would also disturb running
    // contacts.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A pair changes kind: the collision ends and a trigger overlap begins (or the other way round).
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->MarkRebuild(this);
}

void Collider2D::setOffset(Vector2 offset) {
    if (offset == offset_) return;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Debug::LogError(Describe() + ": the offset must be finite; keeping the previous one");
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::setDensity(float density) {
    if (density == density_) return;
    if (!std::isfinite(density) || density < 0.0f) {
        Debug::LogError(Describe() +
                        ": the density must be finite and not negative; keeping the previous one");
        return;
    }
    density_ = density;
    // Built fixtures carry their own copy of the density. Box2D does not work out a body's mass
    // again when a fixture's density changes, so ApplyMass has to follow the loop.
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) {
        w->Flush();
        for (b2Fixture* f : rt_.fixtures)
            f->SetDensity(density > 0.0f ? physics2d::AreaToWorld(density) : 0.0f);
        if (rt_.rb) w->ApplyMass(rt_.rb);
    }
}

void Collider2D::setSharedMaterial(PhysicsMaterial2D* material) {
    if (material == material_.get()) return;
    material_ = material;
    if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->ApplyMaterials(this);
}

float Collider2D::friction() const {
    if (PhysicsMaterial2D* m = material_.get()) return m->friction();
    // Takes the body recorded at the last build when there is one, and walks up the hierarchy
    // otherwise, so the answer also holds for a collider that has not been built. A body without a
    // material falls through to the default.
    if (Rigidbody2D* rb = rt_.rb ? rt_.rb : attachedRigidbody())
        if (PhysicsMaterial2D* m = rb->sharedMaterial()) return m->friction();
    return PhysicsMaterial2D::kDefaultFriction;
}

float Collider2D::bounciness() const {
    if (PhysicsMaterial2D* m = material_.get()) return m->bounciness();
    if (Rigidbody2D* rb = rt_.rb ? rt_.rb : attachedRigidbody())
        if (PhysicsMaterial2D* m = rb->sharedMaterial()) return m->bounciness();
    return PhysicsMaterial2D::kDefaultBounciness;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The recorded body counts only while no rebuild is waiting; until then the hierarchy may have
    // changed, so it is searched from the collider's own object upwards.
    if (rt_.rb && !rt_.pending) return rt_.rb;
    for (const SceneObject* o = gameObject(); o; o = o->parent())
        if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

std::vector<physics2d::ShapePiece> Collider2D::GetShapePieces() const {
    std::vector<physics2d::ShapePiece> pieces;
    BuildPieces(pieces);
    return pieces;
}

Bounds Collider2D::bounds() const {
    Transform* t = transform();
    if (!t) return {};
    std::vector<physics2d::ShapePiece> pieces;
    BuildPieces(pieces);
    const Matrix4x4& m = t->localToWorldMatrix();
    Vector3 s = t->lossyScale();
    // A circle stays a circle under uneven scale, so the larger factor is used: radius 0.5 at
    // scale (2, -3) gives 1.5. Polygon and chain points go through the full matrix instead.
    float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first point or circle replaces both corners, and a collider
    // without any leaves the minimum above the maximum.
    Vector2 mn{inf, inf}, mx{-inf, -inf};
    for (const auto& piece : pieces) {
        if (piece.kind == physics2d::ShapePiece::Kind::Circle) {
            Vector3 c = m.MultiplyPoint({piece.center.x, piece.center.y, 0.0f});
            float r = piece.radius * radiusScale;
            mn = Vector2::Min(mn, {c.x - r, c.y - r});
            mx = Vector2::Max(mx, {c.x + r, c.y + r});
        } else {
            for (Vector2 p : piece.points) {
                Vector3 w = m.MultiplyPoint({p.x, p.y, 0.0f});
                mn = Vector2::Min(mn, {w.x, w.y});
                mx = Vector2::Max(mx, {w.x, w.y});
            }
        }
    }
    Vector3 pos = t->position();
    // Still inside out: there was nothing to measure, so the box is empty at the transform's
    // position.
    if (!(mn.x <= mx.x)) return {pos, {}};
    // Bounds takes a centre and half extents: x from 1 to 5 gives centre 3 and half extent 2. The
    // box is flat, at the transform's depth.
    return {{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, pos.z},
            {(mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f, 0.0f}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    // A collider the world does not hold contains no point, even if its bounds() would cover it.
    if (!rt_.registered) return false;
    PhysicsWorld2D* w = PhysicsWorld2D::Instance();
    return w && w->PointInside(this, point);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsWorld2D* w = PhysicsWorld2D::Instance();
    return w && w->IsTouching(this, other);
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::span<Collider2D*> results) const {
    PhysicsWorld2D* w = PhysicsWorld2D::Instance();
    // Without a world the count is 0 and results is left as it was, so callers should read only as
    // many entries as are returned.
    return w ? w->QueryCollider(this, filter, results) : 0;
}

} // namespace engine
