// The world step: changes picked up before it, moves held and axes frozen around it, and the
// broad-phase boxes of fast bodies brought back in after it.
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2DShared.h"

namespace engine {

using namespace physics2d;
using namespace world2d_detail;

namespace {
// Asks for every cache line of a record.
template <class T> void PrefetchRecord(const T* record) {
    const char* bytes = reinterpret_cast<const char*>(record);
    for (std::size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(bytes + at);
}
} // namespace

// What the step's first passes look at of a collider and of a body, asked for ahead of their turn: the
// record's own lines first, then (once those are in) what they point at.
void PhysicsWorld2D::AskForRecords(const Collider2D* c) {
    __builtin_prefetch(&c->rt_.body);
    __builtin_prefetch(c); // its object, among the first things of a component
}

void PhysicsWorld2D::AskForLinks(const Collider2D* c) {
    if (c->rt_.transform) PrefetchRecord(c->rt_.transform);
    if (const SceneObject* o = c->gameObject()) PrefetchRecord(o);
}

void PhysicsWorld2D::AskForRecords(const Rigidbody2D* rb) {
    __builtin_prefetch(&rb->rt_.body);
    __builtin_prefetch(&rb->constraints_);
}

void PhysicsWorld2D::AskForLinks(const Rigidbody2D* rb) {
    if (rb->rt_.transform) PrefetchRecord(rb->rt_.transform);
    if (rb->rt_.body) __builtin_prefetch(rb->rt_.body);
}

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
        const std::size_t count = colliders_.size();
        // A collider, its object and its transform lie apart in memory, each found through the one
        // before: what is looked at is asked for in stages, a few colliders ahead.
        if (i + 12 < count) AskForRecords(colliders_[i + 12]);
        if (i + 6 < count) AskForLinks(colliders_[i + 6]);
        Collider2D* c = colliders_[i];
        if (materials) ApplyMaterials(c);
        CheckColliderChanges(c);
    }
    Flush();
    stepping_ = true;
    PreStep(dt);
    ++stepIndex_;
    if (dropSolverOn_ || solverDrops_ > 0 || solverPairs_ > 0) StepDrops(dt);
    world_.Step(dt, velocityIterations, positionIterations);
    FinishDrops();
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
    Transform* t = c->rt_.transform;
    if (!c->rt_.builtChangesKnown || t->changes() != c->rt_.builtChanges) {
        Transform* parent = t->parent();
        bool same = t->localScale() == c->rt_.builtLocalScale && parent == c->rt_.builtParent &&
                    (!parent || SameMatrix(parent->localToWorldMatrix(), c->rt_.builtParentWorld));
        if (!same) {
            if (!Near(t->lossyScale(), c->rt_.builtScale)) MarkReshape(c);
            c->rt_.builtLocalScale = t->localScale();
            c->rt_.builtParent = parent;
            if (parent) c->rt_.builtParentWorld = parent->localToWorldMatrix();
        }
        // The parent's matrix was asked for on every way here.
        c->rt_.builtChangesKnown = true;
        c->rt_.builtChanges = t->changes();
    }
    int layer = c->gameObject()->layer();
    if (layer != c->rt_.layer) {
        c->rt_.layer = layer;
        for (b2Fixture* f : c->rt_.fixtures)
            f->Refilter();
    }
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
    const std::size_t count = bodies_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A body, its Box2D body and its transform lie apart in memory (as for the colliders).
        if (i + 12 < count) AskForRecords(bodies_[i + 12]);
        if (i + 6 < count) AskForLinks(bodies_[i + 6]);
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
    // Parked drops slept through Box2D's step: it stretched none of their boxes.
    const bool parked = parkedBodies_.size() == bodies_.size();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (parked && parkedBodies_[i]) continue;
        b2Body* b = bodies_[i]->rt_.body;
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        if (b->GetLinearVelocity().LengthSquared() > limitSq)
            b->SetTransform(b->GetPosition(), b->GetAngle());
    }
}

} // namespace engine
