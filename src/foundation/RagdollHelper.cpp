/*
 * Captures the bodies, colliders and starting local positions in Awake, then switches them
 * together through ActiveRagdoll. Awake ends by choosing the animated state, so the body stays
 * animated until a caller asks for the ragdoll.
 */
#include "foundation/RagdollHelper.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void RagdollHelper::Awake() {
    _myAnim = GetComponent<Animator>();
    _rigidbodys.clear();
    _colliders.clear();
    _originPoses.clear();
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        _rigidbodys.push_back(rb);
        // Pushed in step with _rigidbodys, because ResetPos pairs the two lists by index.
        _originPoses.push_back(rb->transform()->localPosition());
    }
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true))
        _colliders.push_back(c);
    ActiveRagdoll(false);
}

void RagdollHelper::ActiveRagdoll(bool b) {
    for (const auto& rb : _rigidbodys) {
        // A body destroyed since Awake reads as none; its slot stays, keeping the indexes matched.
        if (!rb) continue;
        rb->setIsKinematic(!b);
        rb->setVelocity({});
    }
    for (const auto& c : _colliders)
        if (c) c->setEnabled(b);
    if (_myAnim) _myAnim->setEnabled(!b);
    // Only local positions go back; rotations are not recorded.
    if (!b) ResetPos();
}

void RagdollHelper::AddForce(Vector3 force) {
    for (const auto& rb : _rigidbodys)
        if (rb) rb->AddForce(force, ForceMode::Force);
}

void RagdollHelper::ResetPos() {
    for (std::size_t i = 0; i < _rigidbodys.size() && i < _originPoses.size(); ++i)
        if (_rigidbodys[i]) _rigidbodys[i]->transform()->setLocalPosition(_originPoses[i]);
}
