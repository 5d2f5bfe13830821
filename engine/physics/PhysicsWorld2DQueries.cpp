// Queries: overlaps of a circle, a box, a point or a collider, rays, and point-inside tests.
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2DShared.h"

namespace engine {

using namespace physics2d;
using namespace world2d_detail;

// The caller's box picks candidate fixtures, then b2TestOverlap decides on the exact shapes, child
// by child. Taking a fresh number from queryStamp_ makes the marks of earlier queries stale
// without a pass to clear them, so a collider made of several fixtures is reported once. The span
// must hold at least one slot, because a hit is stored before n is compared with cap.
int PhysicsWorld2D::QueryShape(const b2Shape& probe, const b2AABB& box, bool useTriggers, bool useMask,
                               int mask, std::span<Collider2D*> results) {
    // The probe already has its centre and angle in world space, so it is tested under an identity
    // transform.
    b2Transform identity;
    identity.SetIdentity();
    uint32_t stamp = ++queryStamp_;
    int n = 0;
    const int cap = static_cast<int>(results.size());
    QueryAabb(box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || c->rt_.stamp == stamp) return true;
        if (!useTriggers && f->IsSensor()) return true;
        // The & 31 keeps the shift within an int's bits. Layer 5, for example, tests bit value 32.
        if (useMask && (mask & (1 << (c->gameObject()->layer() & 31))) == 0) return true;
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&probe, 0, shape, child, identity, f->GetBody()->GetTransform())) {
                // Only an accepted collider is stamped. If one fixture misses or is filtered out,
                // another fixture of the same collider can still match.
                c->rt_.stamp = stamp;
                results[static_cast<std::size_t>(n++)] = c;
                break;
            }
        }
        return n < cap;
    });
    return n;
}

int PhysicsWorld2D::QueryCircle(Vector2 center, float radius, bool useTriggers, bool useMask, int mask,
                                std::span<Collider2D*> results) {
    if (results.empty()) return 0;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) || radius < 0.0f) {
        Debug::LogError("Physics2D.OverlapCircle: the point and radius must be finite and the radius not "
                        "negative; nothing found");
        return 0;
    }
    Flush();
    b2CircleShape probe;
    probe.m_p = ToPhysics(center);
    probe.m_radius = ToPhysics(radius);
    b2AABB box;
    // In physics units, a centre of (2, 3) and radius 0.5 give a box from (1.5, 2.5) to (2.5,
    // 3.5). A radius of zero shrinks it to a point, which is allowed.
    box.lowerBound = probe.m_p - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = probe.m_p + b2Vec2(probe.m_radius, probe.m_radius);
    return QueryShape(probe, box, useTriggers, useMask, mask, results);
}

int PhysicsWorld2D::QueryBox(Vector2 center, Vector2 size, float angleDegrees, const ContactFilter2D& filter,
                             std::span<Collider2D*> results) {
    if (results.empty()) return 0;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(size.x) ||
        !std::isfinite(size.y) || !std::isfinite(angleDegrees) || size.x < 0.0f || size.y < 0.0f) {
        Debug::LogError("Physics2D.OverlapBox: the point, size and angle must be finite and the size not "
                        "negative; nothing found");
        return 0;
    }
    Flush();
    b2PolygonShape probe;
    // Box2D needs a box with some area; a box with none finds what touches its line.
    const float hx = std::max(ToPhysics(size.x) * 0.5f, b2_linearSlop),
                hy = std::max(ToPhysics(size.y) * 0.5f, b2_linearSlop);
    // SetAsBox takes half extents, hence the 0.5 above: a physics size of 2 by 0 gives hx 1 and hy
    // b2_linearSlop.
    probe.SetAsBox(hx, hy, ToPhysics(center), angleDegrees * Mathf::Deg2Rad);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    probe.ComputeAABB(&box, identity, 0);
    return QueryShape(probe, box, filter.useTriggers, filter.useLayerMask, filter.layerMask, results);
}

// Runs one box query for each child shape of the collider's own fixtures and gathers the results
// in a single span. One stamp covers all of these queries, so a neighbour touching two of the
// fixtures is still listed once.
int PhysicsWorld2D::QueryCollider(const Collider2D* c, const ContactFilter2D& filter,
                                  std::span<Collider2D*> results) {
    if (results.empty() || !c) return 0;
    Flush();
    if (c->rt_.fixtures.empty() || !c->rt_.body) return 0;
    uint32_t stamp = ++queryStamp_;
    const_cast<Collider2D*>(c)->rt_.stamp = stamp; // never report itself
    int n = 0;
    const int cap = static_cast<int>(results.size());
    const b2Transform& xfA = c->rt_.body->GetTransform();
    for (b2Fixture* fa : c->rt_.fixtures) {
        const b2Shape* sa = fa->GetShape();
        // Returning false from the callback ends only the current box query. Without this check
        // and the one after the loop, the next query could write past the end of a full span.
        for (int32 ca = 0; ca < sa->GetChildCount() && n < cap; ++ca) {
            b2AABB box;
            sa->ComputeAABB(&box, xfA, ca);
            QueryAabb(box, [&](b2Fixture* fb) {
                Collider2D* o = ColliderOf(fb);
                if (!o || o->rt_.stamp == stamp) return true;
                if (!filter.useTriggers && fb->IsSensor()) return true;
                if (filter.IsFilteringLayerMask(o->gameObject()->layer())) return true;
                const b2Shape* sb = fb->GetShape();
                for (int32 cb = 0; cb < sb->GetChildCount(); ++cb) {
                    if (b2TestOverlap(sa, ca, sb, cb, xfA, fb->GetBody()->GetTransform())) {
                        o->rt_.stamp = stamp;
                        results[static_cast<std::size_t>(n++)] = o;
                        break;
                    }
                }
                return n < cap;
            });
        }
        if (n >= cap) break;
    }
    return n;
}

// There is no switch for the mask here, so a caller that wants every layer passes -1.
int PhysicsWorld2D::QueryPoint(Vector2 point, bool useTriggers, int mask, std::span<Collider2D*> results) {
    if (results.empty()) return 0;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        Debug::LogError("Physics2D.OverlapPoint: the point must be finite; nothing found");
        return 0;
    }
    Flush();
    b2Vec2 p = ToPhysics(point);
    b2AABB box;
    // This tiny box only gathers candidates; TestPoint makes the decision. Box2D's edge and chain
    // shapes have no interior, so TestPoint is false for them and they are never found here.
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    uint32_t stamp = ++queryStamp_;
    int n = 0;
    const int cap = static_cast<int>(results.size());
    QueryAabb(box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || c->rt_.stamp == stamp) return true;
        if (!useTriggers && f->IsSensor()) return true;
        if ((mask & (1 << (c->gameObject()->layer() & 31))) == 0) return true;
        if (!f->TestPoint(p)) return true;
        c->rt_.stamp = stamp;
        results[static_cast<std::size_t>(n++)] = c;
        return n < cap;
    });
    return n;
}

namespace {
// Box2D reports fixtures in no particular order. Returning the fraction clips the ray there, so
// later reports can only be nearer: a hit at 0.8 followed by one at 0.3 leaves 0.3 stored. The
// last stored hit is therefore the closest.
struct ClosestRay final : b2RayCastCallback {
    bool hitTriggers = true;
    int mask = -1;
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 1.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        Collider2D* c = ColliderOf(f);
        // -1 tells Box2D to ignore this fixture and carry on with the ray unclipped; 0 would end
        // the cast.
        if (!c) return -1.0f;
        if (!hitTriggers && f->IsSensor()) return -1.0f;
        if ((mask & (1 << (c->gameObject()->layer() & 31))) == 0) return -1.0f;
        fixture = f;
        point = p;
        normal = n;
        fraction = frac;
        return frac;
    }
};
} // namespace

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int mask) {
    RaycastHit2D hit;
    // Only NaN is refused for the distance. Infinity is valid and is cut to 1.0e6 below.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) ||
        !std::isfinite(direction.y) || std::isnan(distance)) {
        Debug::LogError("Physics2D.Raycast: the origin and direction must be finite; nothing hit");
        return hit;
    }
    Flush();
    auto fill = [&](Collider2D* c, Vector2 point, Vector2 normal, float fraction, float dist) {
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = c->transform();
        hit.point = point;
        hit.normal = normal;
        hit.centroid = point;
        hit.fraction = fraction;
        hit.distance = dist;
    };
    Vector2 dir = direction.normalized();
    float length = std::min(distance, 1.0e6f);
    b2Vec2 p1 = ToPhysics(origin);
    b2Vec2 p2 = ToPhysics(origin + dir * std::max(length, 0.0f));
    // Box2D needs a ray with some length. The last test catches a step so small that rounding
    // leaves both ends at the same place. A negative distance also ends up here as a point query.
    bool pointQuery = dir.sqrMagnitude() == 0.0f || !(length > 0.0f) || b2DistanceSquared(p1, p2) <= 0.0f;
    // Box2D's ray cast does not report a circle or polygon that the ray starts inside, so the
    // origin is tested separately first. The one-slot span takes the first collider found, with no
    // ranking if several overlap there.
    if (pointQuery || queriesStartInColliders) {
        Collider2D* inside = nullptr;
        if (QueryPoint(origin, queriesHitTriggers, mask, std::span<Collider2D*>(&inside, 1)) == 1) {
            fill(inside, origin, -dir, 0.0f, 0.0f);
            return hit;
        }
        if (pointQuery) return hit;
    }
    ClosestRay cb;
    cb.hitTriggers = queriesHitTriggers;
    cb.mask = mask;
    world_.RayCast(&cb, p1, p2);
    // With no hit the fixture stays null and the default result is returned. The direction was
    // normalized, so fraction times length is the distance in world units: 0.25 of a length of 8
    // gives 2. The normal is a pure direction and needs no unit conversion.
    if (cb.fixture)
        fill(ColliderOf(cb.fixture), ToWorld(cb.point), {cb.normal.x, cb.normal.y}, cb.fraction,
             cb.fraction * length);
    return hit;
}

// Tests the collider's own fixtures directly, with no layer or trigger filter and no stamp. One
// containing fixture is enough, and a collider without fixtures gives false. The pointer must not
// be null.
bool PhysicsWorld2D::PointInside(const Collider2D* c, Vector2 point) {
    Flush();
    b2Vec2 p = ToPhysics(point);
    for (b2Fixture* f : c->rt_.fixtures)
        if (f->TestPoint(p)) return true;
    return false;
}

} // namespace engine
