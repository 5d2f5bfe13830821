// Keeping bodies and transforms in step: transforms moved by game code into the bodies before a step,
// the bodies' new poses back into the transforms after it.
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld2DShared.h"

namespace engine {

using namespace physics2d;
using namespace world2d_detail;

namespace {

// Radians (about 0.006 degrees).
constexpr float kAngleWriteTolerance = 1e-4f;

} // namespace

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
    rb->rt_.changesKnown = true;
    rb->rt_.syncedChanges = t->changes();
}

void PhysicsWorld2D::SyncBodyFromTransform(Rigidbody2D* rb, bool force) {
    b2Body* b = rb->rt_.body;
    Transform* t = rb->rt_.transform;
    // Nothing changed it since its pose was taken.
    if (!force && rb->rt_.changesKnown && t->changes() == rb->rt_.syncedChanges) return;
    if (!force && rb->rt_.localsKnown && t->localPosition() == rb->rt_.syncedLocalPos &&
        t->localRotation() == rb->rt_.syncedLocalRot) {
        // Nothing local changed: only a moved parent could have moved it.
        Transform* parent = t->parent();
        if (parent == rb->rt_.syncedParent &&
            (!parent || SameMatrix(parent->localToWorldMatrix(), rb->rt_.syncedParentWorld))) {
            rb->rt_.changesKnown = true;
            rb->rt_.syncedChanges = t->changes();
            return;
        }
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
        Transform* t = rb->rt_.transform;
        // What was taken of the transform and its colliders still holds after this write, unless
        // something else changed it since.
        const uint32_t before = t->changes();
        const bool known = rb->rt_.changesKnown && rb->rt_.syncedChanges == before;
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
        for (Collider2D* c : rb->rt_.colliders)
            if (c->rt_.builtChangesKnown && c->rt_.builtChanges == before && c->rt_.transform == t)
                c->rt_.builtChanges = t->changes();
        if (parent == cachedParent && parent) {
            rb->rt_.localsKnown = true;
            rb->rt_.syncedLocalPos = t->localPosition();
            rb->rt_.syncedLocalRot = t->localRotation();
            rb->rt_.syncedParent = parent;
            rb->rt_.syncedParentWorld = parentWorld;
            if (known) rb->rt_.syncedChanges = t->changes();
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

} // namespace engine
