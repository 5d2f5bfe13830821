/*
 * Runs the life of one pooled drop, from activation through ageing to its return. setActive is the
 * switch between the two states and resets what the next use must not inherit. While active,
 * Update reports the drop's position, shrinks it, limits its speed, blends its colour and finally
 * ages it. Ground contact ends the life early through the same setActive call.
 */
#include "liquid/MetaballParticleClass.h"

#include <cmath>
#include <span>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/Tag.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/ResizeQuadEffectController.h"

using namespace engine;

namespace {
// Share of the colour gap a blend closes, on both drops.
constexpr float kBlendRate = 0.045f;
// The neighbour search reaches this many collider radii.
constexpr float kBlendReach = 8.0f;
// The quad margin a drop asks for, per unit of its scale.
constexpr float kReportRadiusPerScale = 0.12f;
} // namespace

void MetaballParticleClass::LookUpComponents() {
    if (_lookedUp) return;
    // Set even if some components are missing, so the search is not repeated and callers must
    // check for null.
    _lookedUp = true;
    rb = GetComponent<Rigidbody2D>();
    tr = GetComponent<TrailRenderer>();
    cc = GetComponent<CircleCollider2D>();
    sr = GetComponent<SpriteRenderer>();
    Contacts.assign(4, nullptr);
}

Rigidbody2D* MetaballParticleClass::body() {
    LookUpComponents();
    return rb.get();
}
CircleCollider2D* MetaballParticleClass::circle() {
    LookUpComponents();
    return cc.get();
}
TrailRenderer* MetaballParticleClass::trail() {
    LookUpComponents();
    return tr.get();
}
SpriteRenderer* MetaballParticleClass::sprite() {
    LookUpComponents();
    return sr.get();
}

void MetaballParticleClass::Awake() {
    LookUpComponents();
}

void MetaballParticleClass::setActive(bool v) {
    _active = v;
    if (SceneObject* o = MObject.get()) {
        // Comes before the trail is used: a first activation can run Awake, which fills in tr.
        o->SetActive(v);
        if (TrailRenderer* t = tr.get()) t->Clear();
    }
    if (v) {
        delta = 0.0f;
        wakeUpTime = Time::time();
        if (SpriteRenderer* g = glowSP.get()) g->setEnabled(true);
    } else {
        // The emitter's count of drops in use goes down here, so code that retires a drop should
        // go through setActive.
        if (Brimflow::Brimflow_Spawner* s = SpawnerParent.get()) s->DropsUsed -= 1;
        if (Rigidbody2D* b = rb.get()) b->setVelocity({0, 0});
        // Constraints and material are cleared only for a flagged drop; otherwise it would come
        // back from the pool still locked.
        if (_isFreeze) {
            if (Rigidbody2D* b = rb.get()) {
                b->setConstraints(RigidbodyConstraints2D::None);
                b->setSharedMaterial(nullptr);
            }
            _isFreeze = false;
        }
        delta = 0.0f;
    }
    ScaleDownIsPerforming = false;
}

void MetaballParticleClass::SetColor(Color c) {
    if (SpriteRenderer* s = sprite()) s->color = c;
}

void MetaballParticleClass::SetFreeze(bool _val) {
    _isFreeze = _val;
    if (Rigidbody2D* b = body()) b->setConstraints(RigidbodyConstraints2D::FreezeAll);
}

// Shares the _isFreeze flag with SetFreeze. Passing true therefore makes setActive(false) lift the
// rotation lock as well.
void MetaballParticleClass::SetHighDensity(bool _val) {
    _isFreeze = _val;
    if (Rigidbody2D* b = body()) {
        b->setAngularDrag(25.0f);
        b->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    }
}

void MetaballParticleClass::removeGlow() {
    if (SpriteRenderer* g = glowSP.get()) g->setEnabled(false);
}

void MetaballParticleClass::ScaleItDown() {
    ScaleDownIsPerforming = true;
    ScaleDownPerform();
}

// Moves the scale a fraction of the remaining way to endSize, and the fraction grows with age. At
// age 1 of a lifetime of 2, with a 0.02 s frame, t is 0.5 * 0.02 * 0.8 = 0.008, so a scale of 1
// heading for 0 becomes 0.992.
void MetaballParticleClass::ScaleDownPerform() {
    float t = (delta / LifeTime) * Time::deltaTime() * 0.8f;
    // A zero lifetime gives 0/0; such a drop does not shrink.
    if (std::isnan(t)) t = 0.0f;
    t = Mathf::Clamp01(t);
    Transform* tf = transform();
    Vector3 s = tf->localScale();
    tf->setLocalScale({s.x + (endSize - s.x) * t, s.y + (endSize - s.y) * t, 0.0f});
}

void MetaballParticleClass::VelocityLimiter() {
    Rigidbody2D* b = rb.get();
    if (!b) return;
    Vector2 v = b->velocity();
    // In each limiter x is the lower bound and y the upper one. With (-5, 5) a speed of 8 becomes
    // 5; with the default (0, 0) the drop is held still on that axis.
    Vector2 c{std::min(std::max(v.x, Velocity_Limiter_X.x), Velocity_Limiter_X.y),
              std::min(std::max(v.y, Velocity_Limiter_Y.x), Velocity_Limiter_Y.y)};
    if (c.x != v.x || c.y != v.y) b->setVelocity(c);
}

void MetaballParticleClass::Blend() {
    CircleCollider2D* own = cc.get();
    if (!own) return;
    if (Contacts.empty()) Contacts.assign(2, nullptr);
    // Six calls only count and the seventh does the search, which spreads the cost of the physics
    // query over frames.
    if (framesCount < breathFrames) {
        ++framesCount;
        return;
    }
    framesCount = 0;
    Rigidbody2D* b = rb.get();
    // A drop slower than about 0.0001 units per second starts no blend itself, though a moving
    // neighbour can still change its colour.
    if (!b || b->velocity().sqrMagnitude() < 1e-8f) return;

    const int layer = gameObject()->layer();
    // The mask holds just the drop's own layer; layer 8 gives 1 << 8 = 256. The results can
    // include the drop's own collider, which the loop skips.
    const int n = Physics2D::OverlapCircleNonAlloc(b->position(), kBlendReach * own->radius(),
                                                   std::span<Collider2D*>(Contacts), 1 << (layer & 31));
    SpriteRenderer* mine = sr.get();
    if (n <= 0 || !mine) return;
    for (int i = 0; i < n; ++i) {
        Collider2D* c = Contacts[static_cast<std::size_t>(i)];
        if (!c) continue;
        SceneObject* o = c->gameObject();
        if (!o || !o->activeInHierarchy() || c == own || !o->CompareTag("Metaball_liquid")) continue;
        auto* neighbour = o->GetComponent<MetaballParticleClass>();
        SpriteRenderer* theirs = neighbour ? neighbour->sprite() : o->GetComponent<SpriteRenderer>();
        if (!theirs) continue;
        const Color other = theirs->color;
        const Color self = mine->color;
        const Color d = other - self;
        if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f) return;
        // For a channel at 0 here and 1 in the neighbour, this drop goes to 0.045. The neighbour
        // then moves toward that new value, to 1 - 0.955 * 0.045, or about 0.957. Later neighbours
        // in the loop start from the colour already blended.
        const Color blended = self + d * kBlendRate;
        mine->color = blended;
        Brimflow::Brimflow_Spawner* theirEmitter = neighbour ? neighbour->SpawnerParent.get() : nullptr;
        // The neighbour changes only if its own emitter has Blending on.
        if (theirEmitter && theirEmitter->Blending) theirs->color = other + (blended - other) * kBlendRate;
    }
}

void MetaballParticleClass::Update() {
    if (!_active) return;
    Brimflow::Brimflow_Spawner* emitter = SpawnerParent.get();
    // Tried again on each update until the child is found, so a glow added later is still picked
    // up.
    if (emitter && emitter->GlowEffect && !glowSP)
        if (SceneObject* o = MObject.get())
            if (SceneObject* g = o->FindChild("_glow")) glowSP = g->GetComponent<SpriteRenderer>();

    // Drops that are not visible do not report, so they cannot stretch the area covered by the
    // effect quad.
    if (SpriteRenderer* s = sr.get(); s && s->isVisible()) {
        Transform* t = transform();
        Vector3 p = t->position();
        ResizeQuadEffectController::setMinMaxParticlePosition({p.x, p.y},
                                                              t->localScale().x * kReportRadiusPerScale);
    }
    if (ScaleDown) {
        ScaleDownIsPerforming = true;
        ScaleDownPerform();
    }
    VelocityLimiter();
    if (BlendingColor) Blend();

    // Drops placed by a collider filler leave before the ageing below, so they do not expire.
    if (emitter && emitter->BrimflowEmissionType == Brimflow::Brimflow_Spawner::EmissionType::FillerCollider)
        return;
    // A negative lifetime means the drop does not expire by age.
    if (LifeTime < 0.0f) return;
    // Age is tested before this frame's time is added, so even a lifetime of 0 lasts until the
    // following update.
    if (delta > LifeTime) {
        delta = 0.0f;
        setActive(false);
    } else {
        delta += Time::deltaTime();
    }
}

void MetaballParticleClass::OnCollisionEnter2D(const Collision2D& collision) {
    Brimflow::Brimflow_Spawner* emitter = SpawnerParent.get();
    // A jiggling pile begins contacts all the time: with nobody listening, skip finding the contact.
    if (!emitter || emitter->OnCollisionEnterList.GetListenerCount() == 0) return;
    Collider2D* other = collision.collider;
    // Prefers the collider of the first contact and falls back to the collision's own. Listeners
    // may receive a null object if neither is set.
    if (collision.contactCount() > 0)
        if (Collider2D* c = collision.GetContact(0).collider) other = c;
    emitter->InvokeOnCollisionEnter2D(gameObject(), other ? other->gameObject() : nullptr);
}

void MetaballParticleClass::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->gameObject() && other->gameObject()->CompareTag(Tag::Ground)) setActive(false);
}
