#pragma once
// Follows a target's height, keeping the vertical distance it had 0.1 s after being enabled; its own x
// and z stay where they are.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class FollowTransformY : public engine::Behaviour {
    ENGINE_COMPONENT(FollowTransformY)
public:
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _offset;
    bool _isActive = false;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Scheduled by name.
    void OnEnableDelay();
    bool CallMethodByName(std::string_view method) override;

    static void DescribeFields();
};
