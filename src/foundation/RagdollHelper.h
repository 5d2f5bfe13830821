#pragma once
// Switches a body between animated and ragdoll: the 3D bodies below it go limp or kinematic, their
// colliders on or off, and the animator the other way.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

class RagdollHelper : public engine::Behaviour {
    ENGINE_COMPONENT(RagdollHelper)
public:
    engine::Ref<engine::Transform> _rootIK;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodys;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    std::vector<engine::Vector3> _originPoses;
    engine::Ref<engine::Animator> _myAnim;

    engine::Transform* RootIK() const { return _rootIK.get(); }

    void ActiveRagdoll(bool b);
    void AddForce(engine::Vector3 force);
    void ResetPos();

    void Awake() override;
};
