// Bodies and colliders into Box2D: the registry of components, the Box2D bodies and fixtures made for
// them, and their mass and materials.
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2DShared.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

using namespace physics2d;
using namespace world2d_detail;

// Registration only queues the body. Flush makes the Box2D body later, so the component can still
// be set up freely until then. The index kept in the record is the slot in bodies_ that SwapRemove
// needs for removal without a search. A second call for a registered body does nothing.
void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->rt_.registered) return;
    rb->rt_.registered = true;
    rb->rt_.transform = rb->transform();
    rb->rt_.index = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    rb->rt_.pending = true;
    rb->rt_.pendingIndex = static_cast<int>(pendingBodies_.size());
    pendingBodies_.push_back(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    if (!rb->rt_.registered) return;
    // The queue slot is nulled first so a later Flush skips it. DestroyBody then queues the body's
    // colliders for a rebuild, which attaches them to another body further up or gives them a
    // static one. Exits queued by the destruction go out last, once the registry is consistent
    // again.
    ForgetPending(pendingBodies_, rb);
    DestroyBody(rb);
    SwapRemove(bodies_, rb);
    DeliverIfIdle();
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    if (c->rt_.registered) return;
    c->rt_.registered = true;
    c->rt_.transform = c->transform();
    c->rt_.index = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    // MarkRebuild ignores unregistered colliders, so the registered flag has to be set before this
    // call.
    MarkRebuild(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    if (!c->rt_.registered) return;
    ForgetPending(pendingColliders_, c);
    // This order matters: DestroyFixtures keeps rt_.body set for a collider with its own static
    // body, and DestroyOwnBody needs that pointer to destroy it.
    DestroyFixtures(c);
    DestroyOwnBody(c);
    SwapRemove(colliders_, c);
    DeliverIfIdle();
}

void PhysicsWorld2D::MarkRebuild(Collider2D* c) {
    if (!c->rt_.registered) return;
    // Cleared even when the collider is already queued, so a full rebuild overrides a waiting
    // reshape.
    c->rt_.reshape = false;
    if (c->rt_.pending) return;
    c->rt_.pending = true;
    c->rt_.pendingIndex = static_cast<int>(pendingColliders_.size());
    pendingColliders_.push_back(c);
}

void PhysicsWorld2D::MarkReshape(Collider2D* c) {
    // A collider already in the queue keeps its entry as it is: a waiting rebuild also picks up
    // the new geometry and must not be weakened to a reshape.
    if (!c->rt_.registered || c->rt_.pending) return;
    c->rt_.pending = true;
    c->rt_.reshape = true;
    c->rt_.pendingIndex = static_cast<int>(pendingColliders_.size());
    pendingColliders_.push_back(c);
}

void PhysicsWorld2D::Flush() {
    if (pendingBodies_.empty() && pendingColliders_.empty()) return;
    // Box2D cannot create or destroy bodies while it is stepping. The queues stay as they are and
    // the next Flush outside the step handles them.
    if (world_.IsLocked()) return;
    // Bodies come before colliders because FindBodyFor accepts only a component whose Box2D body
    // exists. CreateBody also queues the colliders below it, and the second loop attaches those in
    // this same call.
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
        // Null entries belong to components removed while they waited; ForgetPending blanks the
        // slot instead of shifting the others.
        if (!c || !c->rt_.pending) continue;
        c->rt_.pending = false;
        c->rt_.pendingIndex = -1;
        bool reshape = c->rt_.reshape;
        c->rt_.reshape = false;
        if (!c->rt_.registered) continue;
        // A reshape that cannot be done in place falls through to a full rebuild, which ends the
        // collider's contacts.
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
    // Velocities set on the component before its body existed are carried over here, with lengths
    // scaled by 8 and degrees turned into radians: 2 units/s becomes 16, and 180 degrees/s becomes
    // about 3.14.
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
    // The pose the body was made from is remembered as the synced one, which gives later transform
    // syncs their point of comparison.
    rb->rt_.syncedPos = p;
    rb->rt_.syncedRot = q;
    rb->rt_.syncedAngle = def.angle;
    RememberLocals(rb);
    if (def.bullet && rb->simulated_) {
        // The flag records that this body is in the count, so DestroyBody subtracts exactly what
        // was added, whatever the detection mode is by then.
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
    // Everything that points at the body is detached before the body goes, so contact ends
    // reported during its destruction find no stale fixture lists or body pointers in the
    // colliders.
    if (Collider2D* d = rb->rt_.dropCollider) d->rt_.solverDrop = false;
    rb->rt_.dropCollider = nullptr;
    for (Collider2D* c : rb->rt_.colliders) {
        EndSolverPairs(c);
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
        // The body outlives this call until the deferred destruction, while its component may not,
        // so no user data may lead back to the component or its colliders.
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
        // TypeFor can make a dynamic component kinematic for Box2D. Gravity and contacts do not
        // slow a kinematic body, so its old velocity would carry it on for good unless cleared.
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
    // Starts from the mass, centre and inertia given by the fixtures' densities, so repeated calls
    // do not scale an already scaled inertia. With automatic mass that result stands.
    b->ResetMassData();
    if (rb->useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    float m = rb->mass_;
    // Inertia grows in proportion to mass for the same shape: with a computed mass of 2, an
    // inertia of 0.5 and a wanted mass of 6, the factor is 3 and the inertia becomes 1.5.
    if (md.mass > 0.0f && md.I > 0.0f) md.I *= m / md.mass;
    md.mass = m;
    b->SetMassData(&md);
}

void PhysicsWorld2D::ApplyMaterials(Collider2D* c) {
    float friction = c->friction();
    float bounce = c->bounciness();
    // Unchanged values end the call here, which spares the walk over fixtures and contacts.
    if (friction == c->rt_.appliedFriction && bounce == c->rt_.appliedBounciness) return;
    c->rt_.appliedFriction = friction;
    c->rt_.appliedBounciness = bounce;
    // Without fixtures there is nothing to update: Rebuild reads the material afresh when it makes
    // them.
    if (c->rt_.fixtures.empty() || !c->rt_.body) return;
    for (b2Fixture* f : c->rt_.fixtures) {
        f->SetFriction(friction);
        f->SetRestitution(bounce);
    }
    // Box2D mixes the values into each contact when it begins; refresh the ones that exist.
    for (b2ContactEdge* e = c->rt_.body->GetContactList(); e; e = e->next) {
        Collider2D* a = ColliderOf(e->contact->GetFixtureA());
        Collider2D* bb = ColliderOf(e->contact->GetFixtureB());
        // The list holds the contacts of the whole body, which may carry several colliders, so
        // only those that involve this one are refreshed.
        if (a == c || bb == c) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
}

// The nearest body wins, starting at the collider's own object and going up through its parents. A
// body still waiting in the queue is passed over; CreateBody queues the colliders below it again
// once it exists. Null makes Rebuild use a static body owned by the collider.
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
    EndSolverPairs(c);
    if (c->rt_.solverDrop) {
        c->rt_.solverDrop = false;
        if (rb && rb->rt_.dropCollider == c) rb->rt_.dropCollider = nullptr;
    }
    if (rb) std::erase(rb->rt_.colliders, c);
    b2Body* body = c->rt_.body;
    // The list is taken out of the record first, because destroying a fixture calls back into
    // EndContact, and by then the collider must no longer list fixtures that are going away.
    std::vector<b2Fixture*> fixtures = std::move(c->rt_.fixtures);
    c->rt_.fixtures.clear();
    if (body)
        for (b2Fixture* f : fixtures)
            body->DestroyFixture(f); // touching contacts end here: their exits are queued
    // Box2D recomputes the body's mass from densities when a fixture goes, which would overwrite a
    // mass set by hand.
    if (rb && rb->rt_.body && !fixtures.empty()) ApplyMass(rb);
    c->rt_.rb = nullptr;
    // An own static body survives without fixtures so that Rebuild can reuse it; a rigid body's
    // pointer is dropped.
    c->rt_.body = c->rt_.ownBody ? body : nullptr;
}

void PhysicsWorld2D::DestroyOwnBody(Collider2D* c) {
    if (!c->rt_.ownBody) return;
    b2Body* b = c->rt_.body;
    std::size_t i = static_cast<std::size_t>(c->rt_.staticIndex);
    // The last entry fills the gap: removing slot 0 of three moves slot 2 there. If the collider
    // is itself the last, it is written onto itself, so its index may be set to -1 only
    // afterwards.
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
        // Points go through the full world matrix, then into physics units, then into the body's
        // frame, so scale and child offsets end up in the shape. With object and body at (2, 0),
        // local (1, 0) is world (3, 0), physics (24, 0), and (8, 0) on the body. The body must
        // already match its transform.
        Vector3 w = m.MultiplyPoint({lp.x, lp.y, 0.0f});
        return b2MulT(bx, ToPhysics(Vector2{w.x, w.y}));
    };
    Vector3 s = c->transform()->lossyScale();
    // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 under scale (2,
    // -3) gives 1.5 world units, or 12 in physics units.
    float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    const float weld = b2_linearSlop;
    for (const ShapePiece& piece : pieces) {
        switch (piece.kind) {
        case ShapePiece::Kind::Circle: {
            float r = ToPhysics(piece.radius * radiusScale);
            // Written as a negation so that NaN is refused along with zero and negative radii.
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
                    // One invalid point drops the whole polygon, since a hull of the remaining
                    // points would be a different shape. The emptied list fails the corner count
                    // below.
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
            // The outline is closed, so the last corner may also lie too close to the first.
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
                // Unlike in a polygon, a bad point is merely left out and its neighbours are
                // joined directly.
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
        // A collider that used to stand alone and now has a rigid body above it gives up its
        // static body.
        DestroyOwnBody(c);
        body = rb->rt_.body;
        rb->rt_.colliders.push_back(c);
        c->rt_.rb = rb;
        staysQuiet_ = false; // its pairs may now have the body's listeners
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
    // MakePieces places points relative to the body's current pose, so a moved transform has to
    // reach the body first.
    if (rb) SyncBodyFromTransform(rb, false);

    std::vector<std::unique_ptr<b2Shape>> shapes;
    MakePieces(c, body, shapes);
    float friction = c->friction();
    float bounce = c->bounciness();
    for (auto& shape : shapes) {
        // CreateFixture clones the shape, so the local ones may be freed afterwards. Density
        // example: a 1 by 1 square of density 1 covers 64 square physics units at density 1/64,
        // and its mass is still 1.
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
    c->rt_.soleCircle = c->rt_.fixtures.size() == 1 && !c->rt_.fixtures[0]->IsSensor() &&
                        c->rt_.fixtures[0]->GetType() == b2Shape::e_circle;
    c->rt_.appliedFriction = friction;
    c->rt_.appliedBounciness = bounce;
    RememberScale(c, c->rt_);
    c->rt_.layer = c->gameObject()->layer();
    // Adding fixtures makes Box2D recompute the mass from densities, so a mass set by hand is
    // applied again once they are all there.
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
    // The shapes are placed on the body where its transform is now (as a rebuild does): code that
    // scaled an object may have moved the bodies under it too.
    if (Rigidbody2D* rb = c->rt_.rb; rb && rb->rt_.body)
        SyncBodyFromTransform(rb, false);
    else if (c->rt_.ownBody)
        SyncStaticFromTransform(c, false);
    std::vector<std::unique_ptr<b2Shape>> shapes;
    MakePieces(c, body, shapes);
    // All checks run before any fixture is changed, so a false return leaves the old shapes whole
    // for Rebuild to replace.
    if (shapes.size() != c->rt_.fixtures.size()) return false;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Shape::Type t = shapes[i]->GetType();
        if (t != c->rt_.fixtures[i]->GetType()) return false;
        // Edges are not changed in place; a collider made of them takes the rebuild.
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
    // New sizes mean new mass data: with automatic mass, a circle of twice the radius weighs four
    // times as much.
    if (c->rt_.rb) ApplyMass(c->rt_.rb);
    return true;
}

} // namespace engine
