// The 2D world itself: making and ending it, its settings and its figures. The rest of it lives in
// PhysicsWorld2DBodies.cpp (components to Box2D bodies and fixtures), PhysicsWorld2DTransforms.cpp
// (transforms to bodies and back), PhysicsWorld2DStep.cpp (the step), PhysicsWorld2DContacts.cpp
// (contact pairs and callback delivery), PhysicsWorld2DQueries.cpp (overlaps and rays) and
// PhysicsWorld2DDrops.cpp (the liquid's drops in the drop solver).
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/Debug.h"
#include "engine/physics/DropSolver.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2DShared.h"

namespace engine {

using namespace physics2d;
using namespace world2d_detail;

namespace {

PhysicsWorld2D* g_world = nullptr;

} // namespace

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

Physics2D::Stats PhysicsWorld2D::GetStats() const {
    Physics2D::Stats s;
    s.bodies = world_.GetBodyCount();
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        if (b->IsAwake()) ++s.awakeBodies;
    s.contacts = world_.GetContactCount();
    for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++s.touchingContacts;
    s.trackedPairs = static_cast<int>(pairIndex_.size());
    if (dropSolver_ && solverDrops_ > 0) s.solverThreads = dropSolver_->teamThreads();
    return s;
}

} // namespace engine
