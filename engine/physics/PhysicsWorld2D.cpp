#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsCallbacks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CallbackMask.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics2d;

namespace {

PhysicsWorld2D* g_world = nullptr;

enum Phase { kEnter, kStay, kExit };

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID());
    auto ib = static_cast<uint32_t>(b->GetInstanceID());
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

float AngleZ(Quaternion q) {
    Vector3 r = q * Vector3::right();
    return std::atan2(r.y, r.x);
}

Quaternion RotationZ(float radians) {
    float h = radians * 0.5f;
    return {0.0f, 0.0f, std::sin(h), std::cos(h)};
}

// Radians (about 0.006 degrees).
constexpr float kAngleWriteTolerance = 1e-4f;

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a));
}
bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
bool Near(Quaternion a, Quaternion b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.w, b.w);
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0;
}

void RememberScale(Collider2D* c, Collider2D::Runtime& r) {
    Transform* t = c->transform();
    Transform* parent = t->parent();
    r.builtScale = t->lossyScale();
    r.builtLocalScale = t->localScale();
    r.builtParent = parent;
    if (parent) r.builtParentWorld = parent->localToWorldMatrix();
}

b2BodyType TypeFor(const Rigidbody2D* rb) {
    switch (rb->bodyType()) {
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    // A dynamic body frozen on both axes stands still for everything that hits it.
    return HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePosition) ? b2_kinematicBody
                                                                              : b2_dynamicBody;
}

template <class F> struct QueryThunk final : b2QueryCallback {
    explicit QueryThunk(F& f) : fn(f) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F& fn;
};

} // namespace

// ------------------------------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D() : world_(ToPhysics(Vector2{0.0f, -9.81f})) {
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    // Continuous collision is switched on only while some body asks for it (see UpdateContinuous).
    world_.SetContinuousPhysics(false);
    layerMasks_.fill(-1);
    g_world = this;
}

PhysicsWorld2D::~PhysicsWorld2D() {
    tearingDown_ = true;
    world_.SetContactListener(nullptr);
    // Components that outlive the module must not reach into the world any more.
    for (Rigidbody2D* rb : bodies_) {
        rb->rt_.body = nullptr;
        rb->rt_.registered = false;
        rb->rt_.pending = false;
        rb->rt_.colliders.clear();
    }
    for (Collider2D* c : colliders_) {
        c->rt_.body = nullptr;
        c->rt_.rb = nullptr;
        c->rt_.ownBody = false;
        c->rt_.fixtures.clear();
        c->rt_.registered = false;
        c->rt_.pending = false;
    }
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Instance() {
    return g_world;
}

PhysicsWorld2D* PhysicsWorld2D::Require() {
    if (g_world) return g_world;
    Engine* e = Engine::Current();
    if (!e) {
        Debug::LogError("Physics2D: no engine is running");
        return nullptr;
    }
    return &e->Module<PhysicsWorld2D>();
}

void PhysicsWorld2D::OnPhysicsStep() {
    if (mode == SimulationMode2D::FixedUpdate) Step(Time::fixedDeltaTime());
}

// --- settings -------------------------------------------------------------------------------------------

void PhysicsWorld2D::SetGravity(Vector2 g) {
    if (g == gravity_) return;
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Debug::LogError("Physics2D: gravity must be finite; keeping the previous value");
        return;
    }
    gravity_ = g;
    world_.SetGravity(ToPhysics(g));
    // Box2D leaves sleeping bodies asleep under a new gravity; a tilted glass must pour at once.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

void PhysicsWorld2D::SetAllowSleeping(bool allow) {
    world_.SetAllowSleeping(allow);
}

void PhysicsWorld2D::SetLayerMask(int layer, int mask) {
    layer &= 31;
    layerMasks_[static_cast<std::size_t>(layer)] = mask;
    // The matrix is symmetric: layer L colliding with K means K collides with L.
    for (int k = 0; k < 32; ++k) {
        int& other = layerMasks_[static_cast<std::size_t>(k)];
        if (mask & (1 << k))
            other |= (1 << layer);
        else
            other &= ~(1 << layer);
    }
    RefilterAll();
}

void PhysicsWorld2D::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->rt_.fixtures)
            f->Refilter();
}

// --- stepping -------------------------------------------------------------------------------------------

bool PhysicsWorld2D::Step(float dt) {
    if (stepping_ || dispatching_) {
        Debug::LogError("Physics2D: a step was asked for inside a physics callback; ignored");
        return false;
    }
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        Debug::LogError("Physics2D: the step must be a positive, finite number of seconds; ignored");
        return false;
    }
    // Material, scale and layer changes since the last step.
    uint64_t rev = PhysicsMaterial2D::Revision();
    bool materials = rev != materialRevision_;
    materialRevision_ = rev;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (materials) ApplyMaterials(c);
        CheckColliderChanges(c);
    }
    Flush();
    stepping_ = true;
    PreStep(dt);
    ++stepIndex_;
    world_.Step(dt, velocityIterations, positionIterations);
    PostStep(dt);
    stepping_ = false;
    for (b2Body* b : deferredBodyDestroys_)
        world_.DestroyBody(b);
    deferredBodyDestroys_.clear();
    RunCallbacks(true);
    return true;
}

void PhysicsWorld2D::CheckColliderChanges(Collider2D* c) {
    if (!c->rt_.body) return;
    Transform* t = c->transform();
    Transform* parent = t->parent();
    bool same = t->localScale() == c->rt_.builtLocalScale && parent == c->rt_.builtParent &&
                (!parent || SameMatrix(parent->localToWorldMatrix(), c->rt_.builtParentWorld));
    if (!same) {
        if (!Near(t->lossyScale(), c->rt_.builtScale)) MarkReshape(c);
        c->rt_.builtLocalScale = t->localScale();
        c->rt_.builtParent = parent;
        if (parent) c->rt_.builtParentWorld = parent->localToWorldMatrix();
    }
    int layer = c->gameObject()->layer();
    if (layer != c->rt_.layer) {
        c->rt_.layer = layer;
        for (b2Fixture* f : c->rt_.fixtures)
            f->Refilter();
    }
}

void PhysicsWorld2D::SyncTransforms() {
    Flush();
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->rt_.body) SyncBodyFromTransform(bodies_[i], false);
    for (std::size_t i = 0; i < statics_.size(); ++i)
        SyncStaticFromTransform(statics_[i], false);
}

void PhysicsWorld2D::RememberLocals(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    Transform* parent = t->parent();
    rb->rt_.localsKnown = true;
    rb->rt_.syncedLocalPos = t->localPosition();
    rb->rt_.syncedLocalRot = t->localRotation();
    rb->rt_.syncedParent = parent;
    if (parent) rb->rt_.syncedParentWorld = parent->localToWorldMatrix();
}

void PhysicsWorld2D::SyncBodyFromTransform(Rigidbody2D* rb, bool force) {
    b2Body* b = rb->rt_.body;
    Transform* t = rb->transform();
    if (!force && rb->rt_.localsKnown && t->localPosition() == rb->rt_.syncedLocalPos &&
        t->localRotation() == rb->rt_.syncedLocalRot) {
        // Nothing local changed: only a moved parent could have moved it.
        Transform* parent = t->parent();
        if (parent == rb->rt_.syncedParent &&
            (!parent || SameMatrix(parent->localToWorldMatrix(), rb->rt_.syncedParentWorld)))
            return;
    }
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    if (!force && Near(p, rb->rt_.syncedPos) && Near(q, rb->rt_.syncedRot)) {
        RememberLocals(rb);
        return;
    }
    if (!Finite(p) || !Finite(q)) {
        if (!rb->rt_.badPoseLogged)
            Debug::LogError("Rigidbody2D on '" + rb->gameObject()->name() +
                            "': its transform is not finite; the body stays where it was");
        rb->rt_.badPoseLogged = true;
        return;
    }
    rb->rt_.badPoseLogged = false;
    float angle = AngleZ(q);
    b->SetTransform(ToPhysics(Vector2{p.x, p.y}), angle);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    rb->rt_.syncedPos = p;
    rb->rt_.syncedRot = q;
    rb->rt_.syncedAngle = angle;
    RememberLocals(rb);
}

void PhysicsWorld2D::SyncStaticFromTransform(Collider2D* c, bool force) {
    b2Body* b = c->rt_.body;
    if (!b) return;
    Transform* t = c->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    if (!force && Near(p, c->rt_.syncedPos) && Near(q, c->rt_.syncedRot)) return;
    if (!Finite(p) || !Finite(q)) {
        if (!c->rt_.badPoseLogged) Debug::LogError(c->Describe() + ": its transform is not finite; ignored");
        c->rt_.badPoseLogged = true;
        return;
    }
    c->rt_.badPoseLogged = false;
    b->SetTransform(ToPhysics(Vector2{p.x, p.y}), AngleZ(q));
    c->rt_.syncedPos = p;
    c->rt_.syncedRot = q;
    // Whatever rests against moved geometry has to notice.
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}

namespace {
struct HeldVelocity {
    Rigidbody2D* rb;
    b2Vec2 v;
    float w;
    bool move, turn;
    b2Vec2 target;
    float angle;
};
struct AxisFreeze {
    Rigidbody2D* rb;
    b2Vec2 p;
    bool x, y;
};
std::vector<HeldVelocity> t_held; // per step scratch (one world steps at a time)
std::vector<AxisFreeze> t_frozen;
} // namespace

void PhysicsWorld2D::PreStep(float dt) {
    t_held.clear();
    t_frozen.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->rt_.body;
        if (!b) continue;
        SyncBodyFromTransform(rb, false);
        if (rb->rt_.hasMoveTarget || rb->rt_.hasRotationTarget) {
            t_held.push_back({rb, b->GetLinearVelocity(), b->GetAngularVelocity(), rb->rt_.hasMoveTarget,
                              rb->rt_.hasRotationTarget, ToPhysics(rb->rt_.moveTarget),
                              rb->rt_.rotationTarget});
            if (rb->rt_.hasMoveTarget) {
                b2Vec2 d = ToPhysics(rb->rt_.moveTarget) - b->GetPosition();
                b->SetLinearVelocity((1.0f / dt) * d);
            }
            if (rb->rt_.hasRotationTarget)
                b->SetAngularVelocity((rb->rt_.rotationTarget - b->GetAngle()) / dt);
            b->SetAwake(true);
            rb->rt_.hasMoveTarget = rb->rt_.hasRotationTarget = false;
        }
        if (b->GetType() == b2_dynamicBody) {
            bool fx = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionX);
            bool fy = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionY);
            if (fx || fy) {
                t_frozen.push_back({rb, b->GetPosition(), fx, fy});
                b2Vec2 v = b->GetLinearVelocity();
                if (fx) v.x = 0.0f;
                if (fy) v.y = 0.0f;
                b->SetLinearVelocity(v);
            }
        }
    }
    for (std::size_t i = 0; i < statics_.size(); ++i)
        SyncStaticFromTransform(statics_[i], false);
}

void PhysicsWorld2D::PostStep(float dt) {
    for (const HeldVelocity& h : t_held) {
        b2Body* b = h.rb->rt_.body;
        if (!b) continue;
        // Box2D caps travel per step; a move lands on its target all the same.
        if (h.move || h.turn)
            b->SetTransform(h.move ? h.target : b->GetPosition(), h.turn ? h.angle : b->GetAngle());
        b->SetLinearVelocity(h.v);
        b->SetAngularVelocity(h.w);
    }
    for (const AxisFreeze& f : t_frozen) {
        b2Body* b = f.rb->rt_.body;
        if (!b) continue;
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        if (f.x) p.x = f.p.x, v.x = 0.0f;
        if (f.y) p.y = f.p.y, v.y = 0.0f;
        b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    ShrinkFastProxies(dt);
    WriteTransforms();
}

void PhysicsWorld2D::ShrinkFastProxies(float dt) {
    // Box2D stretches a moving body's broad-phase box four times its last step ahead of it. For a
    // drop near the speed cap that is some twenty radii, and a sloshing pile then holds a hundred
    // thousand contacts for a few thousand touching pairs. Re-synchronising the body where it is (no
    // displacement) brings the box back to the shape plus the usual margin; pairs are still found from
    // where the shapes are at the start of each step, so nothing is missed.
    const float limit = b2_aabbExtension / b2_aabbMultiplier / dt; // speed whose stretch exceeds the margin
    const float limitSq = limit * limit;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        b2Body* b = bodies_[i]->rt_.body;
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        if (b->GetLinearVelocity().LengthSquared() > limitSq)
            b->SetTransform(b->GetPosition(), b->GetAngle());
    }
}

void PhysicsWorld2D::WriteTransforms() {
    // Drops share a parent (their pool): invert its matrix once per pass, not once per drop. The copy
    // of its world matrix tells when a write in this pass has moved it after all.
    const Transform* cachedParent = nullptr;
    Matrix4x4 parentWorld, parentInverse;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->rt_.body;
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        Vector2 p = ToWorld(b->GetPosition());
        Vector3 np{p.x, p.y, rb->rt_.syncedPos.z};
        float angle = b->GetAngle();
        bool moved = np != rb->rt_.syncedPos;
        // The solver leaves round-off spin on frictionless circles; a rotation that small is not
        // worth a transform write (it is written once it adds up).
        bool turned = std::fabs(angle - rb->rt_.syncedAngle) > kAngleWriteTolerance;
        if (!moved && !turned) continue;
        Transform* t = rb->transform();
        if (turned) {
            Quaternion q = RotationZ(angle);
            t->setRotation(q);
            rb->rt_.syncedRot = q;
            rb->rt_.syncedAngle = angle;
        }
        Transform* parent = t->parent();
        if (moved) {
            if (!parent) {
                t->setLocalPosition(np);
            } else {
                const Matrix4x4& pw = parent->localToWorldMatrix();
                if (parent != cachedParent || !SameMatrix(pw, parentWorld)) {
                    cachedParent = parent;
                    parentWorld = pw;
                    parentInverse = pw.inverse();
                }
                t->setLocalPosition(parentInverse.MultiplyPoint(np));
            }
            rb->rt_.syncedPos = np;
        }
        if (parent == cachedParent && parent) {
            rb->rt_.localsKnown = true;
            rb->rt_.syncedLocalPos = t->localPosition();
            rb->rt_.syncedLocalRot = t->localRotation();
            rb->rt_.syncedParent = parent;
            rb->rt_.syncedParentWorld = parentWorld;
        } else {
            RememberLocals(rb);
        }
    }
}

void PhysicsWorld2D::Teleport(Rigidbody2D* rb, Vector2 position, float angleRadians) {
    b2Body* b = rb->rt_.body;
    if (!b) return;
    b->SetTransform(ToPhysics(position), angleRadians);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    Transform* t = rb->transform();
    Vector3 np{position.x, position.y, t->position().z};
    Quaternion q = RotationZ(angleRadians);
    t->SetPositionAndRotation(np, q);
    rb->rt_.syncedPos = np;
    rb->rt_.syncedRot = q;
    rb->rt_.syncedAngle = angleRadians;
    RememberLocals(rb);
}

// --- registry -------------------------------------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->rt_.registered) return;
    rb->rt_.registered = true;
    rb->rt_.index = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    rb->rt_.pending = true;
    rb->rt_.pendingIndex = static_cast<int>(pendingBodies_.size());
    pendingBodies_.push_back(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    if (!rb->rt_.registered) return;
    ForgetPending(pendingBodies_, rb);
    DestroyBody(rb);
    SwapRemove(bodies_, rb);
    DeliverIfIdle();
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    if (c->rt_.registered) return;
    c->rt_.registered = true;
    c->rt_.index = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    MarkRebuild(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    if (!c->rt_.registered) return;
    ForgetPending(pendingColliders_, c);
    DestroyFixtures(c);
    DestroyOwnBody(c);
    SwapRemove(colliders_, c);
    DeliverIfIdle();
}

void PhysicsWorld2D::MarkRebuild(Collider2D* c) {
    if (!c->rt_.registered) return;
    c->rt_.reshape = false;
    if (c->rt_.pending) return;
    c->rt_.pending = true;
    c->rt_.pendingIndex = static_cast<int>(pendingColliders_.size());
    pendingColliders_.push_back(c);
}

void PhysicsWorld2D::MarkReshape(Collider2D* c) {
    if (!c->rt_.registered || c->rt_.pending) return;
    c->rt_.pending = true;
    c->rt_.reshape = true;
    c->rt_.pendingIndex = static_cast<int>(pendingColliders_.size());
    pendingColliders_.push_back(c);
}

void PhysicsWorld2D::Flush() {
    if (pendingBodies_.empty() && pendingColliders_.empty()) return;
    if (world_.IsLocked()) return;
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody2D* rb = pendingBodies_[i];
        if (!rb || !rb->rt_.pending) continue;
        rb->rt_.pending = false;
        rb->rt_.pendingIndex = -1;
        if (rb->rt_.registered) CreateBody(rb);
    }
    pendingBodies_.clear();
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider2D* c = pendingColliders_[i];
        if (!c || !c->rt_.pending) continue;
        c->rt_.pending = false;
        c->rt_.pendingIndex = -1;
        bool reshape = c->rt_.reshape;
        c->rt_.reshape = false;
        if (!c->rt_.registered) continue;
        if (!(reshape && ReshapeInPlace(c))) Rebuild(c);
    }
    pendingColliders_.clear();
    DeliverIfIdle();
}

void PhysicsWorld2D::CreateBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    if (!Finite(p) || !Finite(q)) {
        Debug::LogError("Rigidbody2D on '" + rb->gameObject()->name() +
                        "': its transform is not finite; the body starts at the origin");
        p = {};
        q = Quaternion::identity();
    }
    b2BodyDef def;
    def.type = TypeFor(rb);
    def.position = ToPhysics(Vector2{p.x, p.y});
    def.angle = AngleZ(q);
    if (def.type != b2_staticBody) {
        def.linearVelocity = ToPhysics(rb->velocity_);
        def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    }
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation();
    def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->rt_.body = world_.CreateBody(&def);
    rb->rt_.syncedPos = p;
    rb->rt_.syncedRot = q;
    rb->rt_.syncedAngle = def.angle;
    RememberLocals(rb);
    if (def.bullet && rb->simulated_) {
        rb->rt_.countedContinuous = true;
        ++continuousBodies_;
        UpdateContinuous();
    }
    // Colliders at or below this object now belong to this body.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(false))
        if (c->rt_.registered) MarkRebuild(c);
    ApplyMass(rb);
}

void PhysicsWorld2D::DestroyBody(Rigidbody2D* rb) {
    b2Body* b = rb->rt_.body;
    if (!b) return;
    for (Collider2D* c : rb->rt_.colliders) {
        c->rt_.fixtures.clear(); // Box2D frees them with the body
        c->rt_.body = nullptr;
        c->rt_.rb = nullptr;
        if (c->rt_.registered) MarkRebuild(c);
    }
    rb->rt_.colliders.clear();
    if (rb->rt_.countedContinuous) {
        rb->rt_.countedContinuous = false;
        --continuousBodies_;
        UpdateContinuous();
    }
    rb->rt_.body = nullptr;
    if (world_.IsLocked()) {
        // Not reachable from component code (no user code runs inside Box2D's step); kept safe anyway.
        b->GetUserData().pointer = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->GetUserData().pointer = 0;
        deferredBodyDestroys_.push_back(b);
        return;
    }
    world_.DestroyBody(b); // touching contacts end here: their exits are queued
}

void PhysicsWorld2D::UpdateContinuous() {
    world_.SetContinuousPhysics(continuousBodies_ > 0);
}

void PhysicsWorld2D::BodyTypeChanged(Rigidbody2D* rb) {
    b2Body* b = rb->rt_.body;
    if (!b) return;
    b2BodyType t = TypeFor(rb);
    if (b->GetType() != t) {
        b->SetType(t); // ends the body's contacts; they begin again in the next step
        if (t == b2_kinematicBody && rb->bodyType() == RigidbodyType2D::Dynamic) {
            b->SetLinearVelocity(b2Vec2_zero);
            b->SetAngularVelocity(0.0f);
        }
    }
    ApplyMass(rb);
    DeliverIfIdle();
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->rt_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb->useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    float m = rb->mass_;
    if (md.mass > 0.0f && md.I > 0.0f) md.I *= m / md.mass;
    md.mass = m;
    b->SetMassData(&md);
}

void PhysicsWorld2D::ApplyMaterials(Collider2D* c) {
    float friction = c->friction();
    float bounce = c->bounciness();
    if (friction == c->rt_.appliedFriction && bounce == c->rt_.appliedBounciness) return;
    c->rt_.appliedFriction = friction;
    c->rt_.appliedBounciness = bounce;
    if (c->rt_.fixtures.empty() || !c->rt_.body) return;
    for (b2Fixture* f : c->rt_.fixtures) {
        f->SetFriction(friction);
        f->SetRestitution(bounce);
    }
    // Box2D mixes the values into each contact when it begins; refresh the ones that exist.
    for (b2ContactEdge* e = c->rt_.body->GetContactList(); e; e = e->next) {
        Collider2D* a = ColliderOf(e->contact->GetFixtureA());
        Collider2D* bb = ColliderOf(e->contact->GetFixtureB());
        if (a == c || bb == c) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
}

Rigidbody2D* PhysicsWorld2D::FindBodyFor(const Collider2D* c) const {
    for (const SceneObject* o = c->gameObject(); o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            if (comp->destroyed()) continue;
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->rt_.registered && rb->rt_.body)
                return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld2D::DestroyFixtures(Collider2D* c) {
    Rigidbody2D* rb = c->rt_.rb;
    if (rb) std::erase(rb->rt_.colliders, c);
    b2Body* body = c->rt_.body;
    std::vector<b2Fixture*> fixtures = std::move(c->rt_.fixtures);
    c->rt_.fixtures.clear();
    if (body)
        for (b2Fixture* f : fixtures)
            body->DestroyFixture(f); // touching contacts end here: their exits are queued
    if (rb && rb->rt_.body && !fixtures.empty()) ApplyMass(rb);
    c->rt_.rb = nullptr;
    c->rt_.body = c->rt_.ownBody ? body : nullptr;
}

void PhysicsWorld2D::DestroyOwnBody(Collider2D* c) {
    if (!c->rt_.ownBody) return;
    b2Body* b = c->rt_.body;
    std::size_t i = static_cast<std::size_t>(c->rt_.staticIndex);
    statics_[i] = statics_.back();
    statics_[i]->rt_.staticIndex = static_cast<int>(i);
    statics_.pop_back();
    c->rt_.staticIndex = -1;
    c->rt_.ownBody = false;
    c->rt_.body = nullptr;
    c->rt_.fixtures.clear();
    if (b) world_.DestroyBody(b);
}

void PhysicsWorld2D::MakePieces(const Collider2D* c, b2Body* body,
                                std::vector<std::unique_ptr<b2Shape>>& shapes) {
    shapes.clear();
    std::vector<ShapePiece> pieces;
    c->BuildPieces(pieces);
    if (pieces.empty()) return;
    const Matrix4x4& m = c->transform()->localToWorldMatrix();
    b2Transform bx = body->GetTransform();
    auto toBody = [&](Vector2 lp) {
        Vector3 w = m.MultiplyPoint({lp.x, lp.y, 0.0f});
        return b2MulT(bx, ToPhysics(Vector2{w.x, w.y}));
    };
    Vector3 s = c->transform()->lossyScale();
    float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    const float weld = b2_linearSlop;
    for (const ShapePiece& piece : pieces) {
        switch (piece.kind) {
        case ShapePiece::Kind::Circle: {
            float r = ToPhysics(piece.radius * radiusScale);
            if (!(r > 0.0f) || !std::isfinite(r)) break;
            auto shape = std::make_unique<b2CircleShape>();
            shape->m_p = toBody(piece.center);
            shape->m_radius = r;
            shapes.push_back(std::move(shape));
            break;
        }
        case ShapePiece::Kind::Polygon: {
            std::vector<Vector2> pts;
            pts.reserve(piece.points.size());
            for (Vector2 p : piece.points) {
                b2Vec2 v = toBody(p);
                if (!v.IsValid()) {
                    pts.clear();
                    break;
                }
                pts.push_back({v.x, v.y});
            }
            std::vector<Vector2> hull = ConvexHull(pts);
            // Box2D refuses (asserts on) slivers: weld close points and require real area.
            std::vector<b2Vec2> vs;
            for (Vector2 p : hull) {
                b2Vec2 v{p.x, p.y};
                if (vs.empty() || b2DistanceSquared(vs.back(), v) > weld * weld) vs.push_back(v);
            }
            while (vs.size() > 1 && b2DistanceSquared(vs.front(), vs.back()) <= weld * weld)
                vs.pop_back();
            if (vs.size() < 3 || vs.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) break;
            std::vector<Vector2> check;
            for (b2Vec2 v : vs)
                check.push_back({v.x, v.y});
            if (std::fabs(SignedArea(check)) <= weld * weld) break;
            auto shape = std::make_unique<b2PolygonShape>();
            shape->Set(vs.data(), static_cast<int32>(vs.size()));
            shapes.push_back(std::move(shape));
            break;
        }
        case ShapePiece::Kind::Chain: {
            std::vector<b2Vec2> vs;
            for (Vector2 p : piece.points) {
                b2Vec2 v = toBody(p);
                if (!v.IsValid()) continue;
                if (vs.empty() || b2DistanceSquared(vs.back(), v) > weld * weld) vs.push_back(v);
            }
            // Two-sided segments: a chain shape would collide from one side only in Box2D 2.4.
            for (std::size_t i = 0; i + 1 < vs.size(); ++i) {
                auto shape = std::make_unique<b2EdgeShape>();
                shape->SetTwoSided(vs[i], vs[i + 1]);
                shapes.push_back(std::move(shape));
            }
            break;
        }
        }
    }
}

void PhysicsWorld2D::Rebuild(Collider2D* c) {
    DestroyFixtures(c);
    Rigidbody2D* rb = FindBodyFor(c);
    b2Body* body = nullptr;
    if (rb) {
        DestroyOwnBody(c);
        body = rb->rt_.body;
        rb->rt_.colliders.push_back(c);
        c->rt_.rb = rb;
    } else {
        if (!c->rt_.ownBody) {
            Transform* t = c->transform();
            Vector3 p = t->position();
            Quaternion q = t->rotation();
            if (!Finite(p) || !Finite(q)) {
                Debug::LogError(c->Describe() + ": its transform is not finite; placed at the origin");
                p = {};
                q = Quaternion::identity();
            }
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToPhysics(Vector2{p.x, p.y});
            def.angle = AngleZ(q);
            c->rt_.body = world_.CreateBody(&def);
            c->rt_.ownBody = true;
            c->rt_.syncedPos = p;
            c->rt_.syncedRot = q;
            c->rt_.staticIndex = static_cast<int>(statics_.size());
            statics_.push_back(c);
        } else {
            SyncStaticFromTransform(c, false);
        }
        body = c->rt_.body;
    }
    c->rt_.body = body;
    if (rb) SyncBodyFromTransform(rb, false);

    std::vector<std::unique_ptr<b2Shape>> shapes;
    MakePieces(c, body, shapes);
    float friction = c->friction();
    float bounce = c->bounciness();
    for (auto& shape : shapes) {
        b2FixtureDef fd;
        fd.shape = shape.get();
        // Same mass on both sides: a world-unit density spread over the larger physics area.
        fd.density = c->density_ > 0.0f ? AreaToWorld(c->density_) : 0.0f;
        fd.friction = friction;
        fd.restitution = bounce;
        fd.isSensor = c->isTrigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->rt_.fixtures.push_back(body->CreateFixture(&fd));
    }
    c->rt_.appliedFriction = friction;
    c->rt_.appliedBounciness = bounce;
    RememberScale(c, c->rt_);
    c->rt_.layer = c->gameObject()->layer();
    if (rb) ApplyMass(rb);
    // Sleeping bodies do not look for new contacts on their own: wake those under a new shape.
    if (!c->rt_.fixtures.empty() && body->GetType() == b2_staticBody) {
        for (b2Fixture* f : c->rt_.fixtures) {
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
                QueryAabb(box, [&](b2Fixture* other) {
                    if (other->GetBody()->GetType() != b2_staticBody) other->GetBody()->SetAwake(true);
                    return true;
                });
            }
        }
    }
}

bool PhysicsWorld2D::ReshapeInPlace(Collider2D* c) {
    b2Body* body = c->rt_.body;
    if (!body) return false;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    MakePieces(c, body, shapes);
    if (shapes.size() != c->rt_.fixtures.size()) return false;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Shape::Type t = shapes[i]->GetType();
        if (t != c->rt_.fixtures[i]->GetType()) return false;
        if (t != b2Shape::e_circle && t != b2Shape::e_polygon) return false;
    }
    // Same pieces, new sizes: change them where they are, so the pair's contacts (and its callbacks)
    // carry on instead of ending and beginning again.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Shape* dst = c->rt_.fixtures[i]->GetShape();
        if (dst->GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(dst) = *static_cast<b2CircleShape*>(shapes[i].get());
        else
            *static_cast<b2PolygonShape*>(dst) = *static_cast<b2PolygonShape*>(shapes[i].get());
    }
    body->SetTransform(body->GetPosition(), body->GetAngle()); // refreshes the broad-phase boxes
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    RememberScale(c, c->rt_);
    if (c->rt_.rb) ApplyMass(c->rt_.rb);
    return true;
}

// --- contacts and callbacks -------------------------------------------------------------------------------

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    return (layerMasks_[static_cast<std::size_t>(a->rt_.layer & 31)] & (1 << (b->rt_.layer & 31))) != 0;
}

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    uint64_t key = PairKey(ca, cb);
    if (int found = pairIndex_.Find(key); found >= 0) {
        ++pairs_[static_cast<std::size_t>(found)].contacts;
        return;
    }
    if (ca->GetInstanceID() > cb->GetInstanceID()) std::swap(ca, cb);
    Pair p;
    p.key = key;
    p.a = ca;
    p.b = cb;
    p.serial = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;
    p.contacts = 1;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.enteredStep = stepIndex_;
    p.pendingEnter = static_cast<int>(events_.size());
    events_.push_back({EventKind::Enter, p.trigger, false, key, p.serial, ca, cb, ca->rt_.rb, cb->rt_.rb});
    pairIndex_.Set(key, static_cast<int>(pairs_.size()));
    pairs_.push_back(p);
}

void PhysicsWorld2D::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    int found = pairIndex_.Find(PairKey(ca, cb));
    if (found < 0) return;
    std::size_t index = static_cast<std::size_t>(found);
    Pair& p = pairs_[index];
    if (--p.contacts > 0) return;
    if (p.pendingEnter >= 0) {
        // Ended before anyone heard it begin: neither is reported.
        events_[static_cast<std::size_t>(p.pendingEnter)].cancelled = true;
    } else {
        events_.push_back(
            {EventKind::Exit, p.trigger, false, p.key, p.serial, p.a, p.b, p.a->rt_.rb, p.b->rt_.rb});
    }
    RemovePair(index);
}

void PhysicsWorld2D::RemovePair(std::size_t index) {
    Pair& p = pairs_[index];
    pairIndex_.Erase(p.key);
    p.serial = 0;
    deadPairs_.push_back(index);
}

void PhysicsWorld2D::CompactPairs() {
    // Highest first: every slot above the one being filled is live by then, so the last pair can move
    // into the hole.
    std::sort(deadPairs_.begin(), deadPairs_.end(), std::greater<>());
    for (std::size_t hole : deadPairs_) {
        std::size_t last = pairs_.size() - 1;
        if (hole != last) {
            pairs_[hole] = pairs_[last];
            pairIndex_.Set(pairs_[hole].key, static_cast<int>(hole));
        }
        pairs_.pop_back();
    }
    deadPairs_.clear();
}

int PhysicsWorld2D::PairMap::Find(uint64_t key) const {
    if (keys_.empty()) return -1;
    std::size_t mask = keys_.size() - 1;
    for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) return values_[i];
        if (keys_[i] == kEmpty) return -1;
    }
}

void PhysicsWorld2D::PairMap::Set(uint64_t key, int index) {
    if ((used_ + 1) * 2 > keys_.size()) Grow();
    std::size_t mask = keys_.size() - 1;
    std::size_t slot = SIZE_MAX;
    for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) {
            values_[i] = index;
            return;
        }
        if (keys_[i] == kGone && slot == SIZE_MAX) slot = i;
        if (keys_[i] == kEmpty) {
            if (slot == SIZE_MAX) {
                slot = i;
                ++used_;
            }
            break;
        }
    }
    keys_[slot] = key;
    values_[slot] = index;
    ++count_;
}

void PhysicsWorld2D::PairMap::Erase(uint64_t key) {
    if (keys_.empty()) return;
    std::size_t mask = keys_.size() - 1;
    for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) {
            keys_[i] = kGone;
            --count_;
            return;
        }
        if (keys_[i] == kEmpty) return;
    }
}

void PhysicsWorld2D::PairMap::Grow() {
    std::vector<uint64_t> oldKeys = std::move(keys_);
    std::vector<int> oldValues = std::move(values_);
    std::size_t n = 64;
    while (n < (count_ + 1) * 4)
        n *= 2;
    keys_.assign(n, kEmpty);
    values_.assign(n, -1);
    count_ = used_ = 0;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        if (oldKeys[i] != kEmpty && oldKeys[i] != kGone) Set(oldKeys[i], oldValues[i]);
}

void PhysicsWorld2D::DeliverIfIdle() {
    if (dispatching_ || stepping_ || tearingDown_) return;
    if (events_.empty()) {
        if (!deadPairs_.empty()) CompactPairs();
        return;
    }
    RunCallbacks(false);
}

void PhysicsWorld2D::RunCallbacks(bool withStays) {
    if (dispatching_) return;
    dispatching_ = true;
    ++callbackRun_;
    std::size_t i = 0;
    auto drain = [&] {
        while (i < events_.size()) {
            Event e = events_[i++]; // copy: callbacks may queue more
            if (!e.cancelled) Deliver(e);
        }
    };
    drain();
    if (withStays) {
        // Nothing adds or moves pairs while callbacks run (pairs begin only inside Box2D's step, and
        // ended ones stay in place until compaction), so the list can be walked as it is.
        const std::size_t n = pairs_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Pair& p = pairs_[k];
            if (p.serial == 0 || p.pendingEnter >= 0 || p.enteredStep == stepIndex_) continue;
            DeliverStay(k);
        }
        drain();
    }
    events_.clear();
    if (!deadPairs_.empty()) CompactPairs();
    dispatching_ = false;
}

void PhysicsWorld2D::Deliver(const Event& e) {
    int phase = e.kind == EventKind::Enter ? kEnter : kExit;
    if (e.kind == EventKind::Enter) {
        int found = pairIndex_.Find(e.key);
        if (found < 0 || pairs_[static_cast<std::size_t>(found)].serial != e.serial) return;
        pairs_[static_cast<std::size_t>(found)].pendingEnter = -1;
    }
    if (e.trigger) {
        SendTrigger(phase, e.a, e.b, e.rbA);
        SendTrigger(phase, e.b, e.a, e.rbB);
    } else {
        SendCollision(phase, e.a, e.b, e.rbA, e.rbB);
        SendCollision(phase, e.b, e.a, e.rbB, e.rbA);
    }
}

void PhysicsWorld2D::DeliverStay(std::size_t index) {
    Collider2D* a = pairs_[index].a;
    Collider2D* b = pairs_[index].b;
    uint32_t serial = pairs_[index].serial;
    Rigidbody2D* ra = a->rt_.rb;
    Rigidbody2D* rb = b->rt_.rb;
    if (pairs_[index].trigger) {
        if (((ListenMask(a, ra) | ListenMask(b, rb)) & kTriggerStay) == 0) return;
        SendTrigger(kStay, a, b, ra);
        if (pairs_[index].serial == serial) SendTrigger(kStay, b, a, rb);
        return;
    }
    if (((ListenMask(a, ra) | ListenMask(b, rb)) & kCollisionStay) == 0) return;
    b2Body* ba = a->rt_.body;
    b2Body* bb = b->rt_.body;
    if (!ba || !bb || (!ba->IsAwake() && !bb->IsAwake())) return; // resting pairs stay quiet
    SendCollision(kStay, a, b, ra, rb);
    if (pairs_[index].serial == serial) SendCollision(kStay, b, a, rb, ra);
}

void PhysicsWorld2D::SendTrigger(int phase, Collider2D* self, Collider2D* other, Rigidbody2D* selfRb) {
    static constexpr uint8_t kBit[3] = {kTriggerEnter, kTriggerStay, kTriggerExit};
    if ((ListenMask(self, selfRb) & kBit[phase]) == 0) return;
    auto call = [&](Component* c) {
        if (phase == kEnter)
            c->OnTriggerEnter2D(other);
        else if (phase == kStay)
            c->OnTriggerStay2D(other);
        else
            c->OnTriggerExit2D(other);
    };
    physics_detail::SendToColliderAndBody(
        self->gameObject(), selfRb && !selfRb->destroyed() ? selfRb->gameObject() : nullptr, call);
}

void PhysicsWorld2D::SendCollision(int phase, Collider2D* self, Collider2D* other, Rigidbody2D* selfRb,
                                   Rigidbody2D* otherRb) {
    static constexpr uint8_t kBit[3] = {kCollisionEnter, kCollisionStay, kCollisionExit};
    if ((ListenMask(self, selfRb) & kBit[phase]) == 0) return;
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = otherRb;
    col.otherRigidbody = selfRb;
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.exit_ = phase == kExit;
    auto call = [&](Component* c) {
        if (phase == kEnter)
            c->OnCollisionEnter2D(col);
        else if (phase == kStay)
            c->OnCollisionStay2D(col);
        else
            c->OnCollisionExit2D(col);
    };
    physics_detail::SendToColliderAndBody(
        self->gameObject(), selfRb && !selfRb->destroyed() ? selfRb->gameObject() : nullptr, call);
}

uint8_t PhysicsWorld2D::ListenMask(Collider2D* c, Rigidbody2D* rb) {
    auto& r = c->rt_;
    if (r.maskKnown && r.maskRun == callbackRun_) return r.listenMask; // checked already in this run
    r.maskRun = callbackRun_;
    SceneObject* own = c->gameObject();
    SceneObject* extra = rb && !rb->destroyed() && rb->gameObject() != own ? rb->gameObject() : nullptr;
    auto last = [](const SceneObject* o) {
        return o->components().empty() ? nullptr : o->components().back().get();
    };
    // Valid while neither object has gained or lost components since.
    if (r.maskKnown && r.maskExtra == extra && r.maskOwnCount == own->components().size() &&
        r.maskOwnLast == last(own) &&
        (!extra || (r.maskExtraCount == extra->components().size() && r.maskExtraLast == last(extra))))
        return r.listenMask;
    uint8_t m = 0;
    for (SceneObject* o : {own, extra}) {
        if (!o) continue;
        for (const auto& comp : o->components())
            m |= CallbackMask(comp.get(), o->transform());
    }
    r.listenMask = m;
    r.maskKnown = true;
    r.maskOwnCount = own->components().size();
    r.maskOwnLast = last(own);
    r.maskExtra = extra;
    r.maskExtraCount = extra ? extra->components().size() : 0;
    r.maskExtraLast = extra ? last(extra) : nullptr;
    return m;
}

void PhysicsWorld2D::GatherContacts(const Collision2D& col, std::vector<ContactPoint2D>& out) const {
    out.clear();
    const Collider2D* self = col.otherCollider;
    const Collider2D* other = col.collider;
    if (!self || !other || col.exit_) return;
    b2Body* walk = self->rt_.body;
    if (!walk || walk->GetType() == b2_staticBody) walk = other->rt_.body;
    if (!walk) return;
    for (b2ContactEdge* e = walk->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        if (!contact->IsTouching()) continue;
        const Collider2D* ca = ColliderOf(contact->GetFixtureA());
        const Collider2D* cb = ColliderOf(contact->GetFixtureB());
        bool selfIsA = ca == self && cb == other;
        if (!selfIsA && !(ca == other && cb == self)) continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Manifold* m = contact->GetManifold();
        b2Body* bodyA = contact->GetFixtureA()->GetBody();
        b2Body* bodyB = contact->GetFixtureB()->GetBody();
        for (int32 i = 0; i < m->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = ToWorld(wm.points[i]);
            // Box2D's normal points from A to B; ours from the incoming collider toward this one.
            b2Vec2 n = selfIsA ? -wm.normal : wm.normal;
            cp.normal = {n.x, n.y};
            cp.separation = ToWorld(wm.separations[i]);
            cp.normalImpulse = ToWorld(m->points[i].normalImpulse);
            cp.tangentImpulse = ToWorld(m->points[i].tangentImpulse);
            b2Vec2 va = bodyA->GetLinearVelocityFromWorldPoint(wm.points[i]);
            b2Vec2 vb = bodyB->GetLinearVelocityFromWorldPoint(wm.points[i]);
            cp.relativeVelocity = ToWorld(selfIsA ? vb - va : va - vb);
            cp.collider = const_cast<Collider2D*>(other);
            cp.otherCollider = const_cast<Collider2D*>(self);
            cp.rigidbody = col.rigidbody;
            cp.otherRigidbody = col.otherRigidbody;
            out.push_back(cp);
        }
    }
}

bool PhysicsWorld2D::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    int found = pairIndex_.Find(PairKey(a, b));
    return found >= 0 && pairs_[static_cast<std::size_t>(found)].contacts > 0;
}

// --- queries --------------------------------------------------------------------------------------------

template <class F> void PhysicsWorld2D::QueryAabb(const b2AABB& box, F&& visit) {
    QueryThunk<std::remove_reference_t<F>> thunk(visit);
    world_.QueryAABB(&thunk, box);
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
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = probe.m_p - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = probe.m_p + b2Vec2(probe.m_radius, probe.m_radius);
    uint32_t stamp = ++queryStamp_;
    int n = 0;
    const int cap = static_cast<int>(results.size());
    QueryAabb(box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || c->rt_.stamp == stamp) return true;
        if (!useTriggers && f->IsSensor()) return true;
        if (useMask && (mask & (1 << (c->gameObject()->layer() & 31))) == 0) return true;
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&probe, 0, shape, child, identity, f->GetBody()->GetTransform())) {
                c->rt_.stamp = stamp;
                results[static_cast<std::size_t>(n++)] = c;
                break;
            }
        }
        return n < cap;
    });
    return n;
}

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

int PhysicsWorld2D::QueryPoint(Vector2 point, bool useTriggers, int mask, std::span<Collider2D*> results) {
    if (results.empty()) return 0;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        Debug::LogError("Physics2D.OverlapPoint: the point must be finite; nothing found");
        return 0;
    }
    Flush();
    b2Vec2 p = ToPhysics(point);
    b2AABB box;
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
struct ClosestRay final : b2RayCastCallback {
    bool hitTriggers = true;
    int mask = -1;
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 1.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        Collider2D* c = ColliderOf(f);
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
    bool pointQuery = dir.sqrMagnitude() == 0.0f || !(length > 0.0f) || b2DistanceSquared(p1, p2) <= 0.0f;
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
    if (cb.fixture)
        fill(ColliderOf(cb.fixture), ToWorld(cb.point), {cb.normal.x, cb.normal.y}, cb.fraction,
             cb.fraction * length);
    return hit;
}

bool PhysicsWorld2D::PointInside(const Collider2D* c, Vector2 point) {
    Flush();
    b2Vec2 p = ToPhysics(point);
    for (b2Fixture* f : c->rt_.fixtures)
        if (f->TestPoint(p)) return true;
    return false;
}

Physics2D::Stats PhysicsWorld2D::GetStats() const {
    Physics2D::Stats s;
    s.bodies = world_.GetBodyCount();
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        if (b->IsAwake()) ++s.awakeBodies;
    s.contacts = world_.GetContactCount();
    for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++s.touchingContacts;
    s.trackedPairs = static_cast<int>(pairIndex_.size());
    return s;
}

} // namespace engine
