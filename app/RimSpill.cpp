#include "RimSpill.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "GameplayWorld.h"
#include "GlassContent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace app {

namespace {
// How far above the rim line the drops are looked for, in drop diameters (a cap is a few drops high).
constexpr float kReach = 6.0f;
// Drops falling into the glass faster than this (units a second) are a stream, not liquid at rest on it.
constexpr float kFalling = 1.5f;
// Drops whose centres stand less than kFree diameters above the rim line are the glass's top layer, and
// stay; above it the push grows to its full strength (kStrength times the gravity the drop falls
// under) over kFull diameters.
constexpr float kFree = 0.25f;
constexpr float kFull = 0.5f;
constexpr float kStrength = 2.75f;
// A glass standing in liquid as high as its rim spills nothing on a side where at least kStillDrops
// drops slower than kStill (units a second) lie just outside its wall at the rim's height: that is the
// liquid it stands in (a spill running off moves faster). It goes on standing in it while kStillDrops
// drops lie there at any speed: what a push stirs up there would otherwise count as a spill, and the
// pushes would keep the liquid around stirring for ever.
constexpr float kStill = 0.3f;
constexpr int kStillDrops = 3;
// The most drops one frame pushes (a glass's mouth holds far fewer above its rim).
constexpr std::size_t kMostDrops = 512;
} // namespace

void RimSpill::FixedUpdate() {
    using namespace engine;
    const Transform* t = transform();
    const Vector3 up3 = t->up(), right3 = t->right();
    const Vector2 up{up3.x, up3.y}, across{right3.x, right3.y};
    const Vector2 g = Physics2D::gravity();
    const float down = -(g.x * up.x + g.y * up.y); // gravity's pull toward the glass's floor
    if (!(down > 0.0f) || !(dropDiameter > 0.0f)) return;
    const float reach = kReach * dropDiameter;
    const Vector3 c = t->TransformPoint({rimCentre.x, rimCentre.y + 0.5f * reach, 0.0f});
    const float angle = std::atan2(across.y, across.x) * Mathf::Rad2Deg;
    found_.resize(kMostDrops);
    const ContactFilter2D drops = ContactFilter2D().SetLayerMask(1 << kDropLayer);
    const int n = Physics2D::OverlapBox({c.x, c.y}, {2.0f * (rimHalfWidth + dropDiameter), reach}, angle,
                                        drops, std::span(found_.data(), found_.size()));
    if (n == 0) return;
    const float dt = Time::fixedDeltaTime();
    // Each side: is the glass standing in liquid there?
    beside_.resize(64);
    for (int s = 0; s < 2; ++s) {
        const float out = (s == 0 ? -1.0f : 1.0f) * (rimHalfWidth + kGlassWallThickness + dropDiameter);
        const Vector3 b = t->TransformPoint({rimCentre.x + out, rimCentre.y + 0.5f * dropDiameter, 0.0f});
        const int m = Physics2D::OverlapBox({b.x, b.y}, {2.0f * dropDiameter, 2.0f * dropDiameter}, angle,
                                            drops, std::span(beside_.data(), beside_.size()));
        int still = 0;
        for (int k = 0; k < m; ++k)
            if (Rigidbody2D* rb = beside_[static_cast<std::size_t>(k)]->attachedRigidbody())
                still += rb->velocity().magnitude() < kStill;
        if (still >= kStillDrops)
            standsIn_[s] = true;
        else if (m < kStillDrops)
            standsIn_[s] = false;
    }
    for (int k = 0; k < n; ++k) {
        Rigidbody2D* rb = found_[static_cast<std::size_t>(k)]->attachedRigidbody();
        if (!rb) continue;
        const Vector2 p = rb->position();
        const Vector3 local = t->InverseTransformPoint({p.x, p.y, 0.0f});
        // A brim-full glass's top drops reach a little over the line: only what stands on them is pushed.
        const float height = local.y - rimCentre.y - kFree * dropDiameter;
        if (!(height > 0.0f)) continue;
        Vector2 v = rb->velocity();
        if (v.x * up.x + v.y * up.y < -kFalling) continue;
        const float side = local.x >= rimCentre.x ? 1.0f : -1.0f;
        if (standsIn_[side > 0.0f ? 1 : 0]) continue;
        const float push =
            kStrength * down * rb->gravityScale() * std::min(1.0f, height / (kFull * dropDiameter)) * dt;
        v.x += side * push * across.x;
        v.y += side * push * across.y;
        rb->setVelocity(v);
    }
}

} // namespace app
