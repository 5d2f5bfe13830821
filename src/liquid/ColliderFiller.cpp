/*
 * Turns a collider into a set of drop positions and puts pooled drops on them. Update notices a
 * changed collider, then calls Refresh, which lays a grid and sorts its points into pointsInside
 * and pointsOutside, and Fill, which activates one drop per inside point. Clear works from the
 * same pointsInside, so both depend on an earlier Refresh. The helper functions below turn each
 * supported shape into a world-space outline, so one polygon test serves them all.
 */
#include "liquid/ColliderFiller.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

using namespace engine;

namespace Brimflow {

namespace {

enum class Kind { None, Box, Circle, Polygon };

// Compares type names exactly, and the answer decides which static_cast GetPointsInCollider makes.
// Another type name gives None, which leaves both point lists empty.
Kind KindOf(const Collider2D* c) {
    const std::string_view t = c->TypeName();
    if (t == BoxCollider2D::ClassTypeName()) return Kind::Box;
    if (t == CircleCollider2D::ClassTypeName()) return Kind::Circle;
    if (t == PolygonCollider2D::ClassTypeName()) return Kind::Polygon;
    return Kind::None;
}

// The outline has to be in world space because the grid points it is tested against come from the
// collider's world bounds.
std::vector<Vector2> ToWorld(const Collider2D* c, const std::vector<Vector2>& local) {
    std::vector<Vector2> out;
    out.reserve(local.size());
    const Transform* t = c->transform();
    for (const Vector2& p : local) {
        const Vector3 w = t->TransformPoint({p.x, p.y, 0.0f});
        out.push_back({w.x, w.y});
    }
    return out;
}

} // namespace

float ColliderFiller::Radius() const {
    if (const Brimflow_Spawner* s = brimflow_Spawner.get()) return s->size * s->ColliderSize;
    return radius;
}

void ColliderFiller::Update() {
    Collider2D* now = collider.get();
    Collider2D* last = _lastCollider.get();
    if (now == last) return;
    // Stored before the work, so one replacement leads to one Refresh and Fill even if no points
    // come out of it.
    _lastCollider = now;
    Refresh();
    Fill();
}

void ColliderFiller::Refresh() {
    Collider2D* c = collider.get();
    if (!c) return;
    const float zPos = c->transform()->position().z;
    const float r = Radius();
    GetPointsInCollider(c, r, pointsInside, pointsOutside, zPos, Masked);
    // Sets the count outright from the grid; a drop that is later deactivated takes one off it
    // again.
    if (Brimflow_Spawner* s = brimflow_Spawner.get()) s->DropsUsed = InsidePointsCount();
}

void ColliderFiller::GetPointsInCollider(Collider2D* c, float r, std::optional<std::vector<Vector3>>& inside,
                                         std::optional<std::vector<Vector3>>& outside, float zPos,
                                         bool masked) {
    if (IsNone(c)) {
        Debug::LogError("Collider is NULL!");
        // Without a collider the lists become unset, whereas a grid that yields nothing leaves
        // them set but empty. Fill and Clear test for the unset case.
        inside.reset();
        outside.reset();
        return;
    }
    const Kind kind = KindOf(c);
    // Worked out once, ahead of the grid walk, because the lambda below tests each grid point
    // against it.
    std::vector<Vector2> outline;
    switch (kind) {
    case Kind::Box:
        outline = GetBoxPoints(static_cast<const BoxCollider2D*>(c));
        break;
    case Kind::Circle:
        outline = GetCirclePoints(static_cast<const CircleCollider2D*>(c), circleDetailPoints);
        break;
    case Kind::Polygon:
        outline = GetPolygonPoints(static_cast<const PolygonCollider2D*>(c));
        break;
    case Kind::None:
        break;
    }
    std::vector<Vector3> in, out;
    FillByGrid(
        c, r,
        [&](Vector3 p) {
            if (kind == Kind::None) return;
            if (IsPointInPolygon({p.x, p.y}, outline, masked))
                in.push_back(p);
            else
                out.push_back(p);
        },
        zPos);
    inside = std::move(in);
    outside = std::move(out);
}

// Lays cell centres from the lower left corner of the bounds, row by row. With bounds 4.5 x 2 and
// r = 0.5, d is 1, so there are 4 columns and 2 rows; x runs from 0.5 to 3.5 past the left edge
// and the leftover strip stays at the right.
void ColliderFiller::FillByGrid(Collider2D* c, float r, const std::function<void(Vector3)>& action,
                                float zPos) {
    if (IsNone(c) || !action) return;
    const Bounds b = c->bounds();
    const Vector3 center = b.center, s = b.size();
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(s.x > 0.0f) || !(s.y > 0.0f)) {
        Debug::LogWarning("ColliderFiller on '" + gameObject()->name() + "': the collider '" +
                          c->gameObject()->name() + "' has no area; no points are laid");
        return;
    }
    const float d = 2.0f * r;
    if (!(d != 0.0f) || !std::isfinite(d)) return;
    const float fx = s.x / d, fy = s.y / d;
    // Less than one whole cell in either direction lays nothing. A negative radius ends here too,
    // since its quotients are negative.
    if (!std::isfinite(fx) || !std::isfinite(fy) || fx < 1.0f || fy < 1.0f) return;
    const long long nx = static_cast<long long>(std::trunc(fx));
    const long long ny = static_cast<long long>(std::trunc(fy));
    // Each side is checked before the product, so nx * ny multiplies two numbers of at most a
    // million and cannot overflow. A grid of 1000 x 1000 still passes; 1001 x 1000 does not.
    if (fx > static_cast<float>(MaxGridPoints) || fy > static_cast<float>(MaxGridPoints) ||
        nx * ny > MaxGridPoints) {
        Debug::LogError("ColliderFiller on '" + gameObject()->name() + "': a grid of " + std::to_string(nx) +
                        " x " + std::to_string(ny) + " points is too large (at most " +
                        std::to_string(MaxGridPoints) + "); nothing is placed");
        return;
    }
    for (long long j = 0; j < ny; ++j)
        for (long long i = 0; i < nx; ++i)
            action({(r + d * static_cast<float>(i)) + center.x - s.x / 2.0f,
                    (r + d * static_cast<float>(j)) + center.y - s.y / 2.0f, center.z + zPos - s.z / 2.0f});
}

std::vector<Vector2> ColliderFiller::GetBoxPoints(const BoxCollider2D* box) {
    if (IsNone(box)) return {};
    const Vector2 size = box->size();
    const float w = size.x, h = size.y;
    // The corners go round the box in order, since IsPointInPolygon joins neighbouring entries
    // into edges. A 2 x 1 box gives (-1, 0.5), (1, 0.5), (1, -0.5), (-1, -0.5).
    return ToWorld(box, {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}});
}

// Approximates the circle by a polygon with its corners on the rim, so points between a side and
// the arc count as outside. With count 4 and radius 2 the corners are about (2, 0), (0, 2), (-2,
// 0) and (0, -2). A count of zero or less gives an empty outline.
std::vector<Vector2> ColliderFiller::GetCirclePoints(const CircleCollider2D* circle, int count) {
    if (IsNone(circle) || count <= 0) return {};
    constexpr float pi = 3.1415927f;
    std::vector<Vector2> local;
    local.reserve(static_cast<std::size_t>(count));
    const float rr = circle->radius();
    for (int i = 0; i < count; ++i) {
        const float a = (static_cast<float>(i) * pi * 2.0f) / static_cast<float>(count);
        local.push_back({std::cos(a) * rr, std::sin(a) * rr});
    }
    return ToWorld(circle, local);
}

std::vector<Vector2> ColliderFiller::GetPolygonPoints(const PolygonCollider2D* polygon) {
    if (IsNone(polygon)) return {};
    return ToWorld(polygon, polygon->points());
}

// Even-odd test: each edge crossed by a ray from the point toward larger x flips the result.
// Starting from masked inverts the answer, and an empty outline returns masked itself. For the
// square (0,0), (2,0), (2,2), (0,2) and the point (1,1), only the edge at x = 2 flips it, giving
// true unmasked and false masked.
bool ColliderFiller::IsPointInPolygon(Vector2 point, const std::vector<Vector2>& polygon, bool masked) {
    bool result = masked;
    const std::size_t n = polygon.size();
    if (n == 0) return result;
    std::size_t j = n - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[j];
        // The first comparison is true only when the edge's ends lie on different sides of the
        // point's height. That skips horizontal edges, so the division never has a zero divisor,
        // and counts a corner shared by two edges once.
        if ((b.y > point.y) != (a.y > point.y) && point.x - a.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            result = !result;
        j = i;
    }
    return result;
}

void ColliderFiller::Fill() {
    Brimflow_Spawner* s = brimflow_Spawner.get();
    if (!s) {
        Debug::LogError("Brimflow Spawner is NULL!");
        return;
    }
    s->SetupParticles(false);
    if (!pointsInside) return;
    const std::vector<Vector3>& pts = *pointsInside;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The drops that exist are already placed when this stops. With 120 points and 100 drops,
        // the first 100 points are filled and the warning asks for 120.
        if (i >= s->WaterDropsObjects.size()) {
            Debug::LogWarning("Points in the shape exceed the number of drops. You should increment to " +
                              std::to_string(pts.size()) + " drops in the spawner");
            return;
        }
        MetaballParticleClass* drop = s->WaterDropsObjects[i].get();
        if (!drop) continue;
        // Position first, then activation: setActive clears the trail, so no streak is drawn from
        // the drop's old place.
        drop->transform()->setPosition(pts[i]);
        drop->setActive(true);
    }
}

void ColliderFiller::Clear() {
    Brimflow_Spawner* s = brimflow_Spawner.get();
    if (!s) {
        Debug::LogError("Brimflow Spawner is NULL!");
        return;
    }
    if (pointsInside) {
        const std::vector<Vector3>& pts = *pointsInside;
        // Stops at the shorter of the two lists, without the warning that Fill gives.
        for (std::size_t i = 0; i < pts.size() && i < s->WaterDropsObjects.size(); ++i) {
            MetaballParticleClass* drop = s->WaterDropsObjects[i].get();
            if (!drop) continue;
            drop->transform()->setPosition(pts[i]);
            drop->setActive(true);
        }
    }
    s->Restore();
}

} // namespace Brimflow
