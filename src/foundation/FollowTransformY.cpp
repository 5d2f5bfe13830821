/*
 * Waits briefly after being enabled, records the offset to the target, then applies its vertical
 * part each late update.
 */
#include "foundation/FollowTransformY.h"

#include "engine/core/FieldInfo.h"
#include "engine/core/Transform.h"

using namespace engine;

void FollowTransformY::OnEnable() {
    Invoke("OnEnableDelay", 0.1f);
}

void FollowTransformY::OnDisable() {
    _isActive = false;
}

void FollowTransformY::OnEnableDelay() {
    _isActive = true;
    // Target minus own: a target at height 5 and this object at 2 give 3, so when the target rises
    // to 7 this object moves to 4.
    if (_target) _offset = _target->position() - transform()->position();
}

bool FollowTransformY::CallMethodByName(std::string_view method) {
    // The name must match the string passed to Invoke in OnEnable.
    if (method != "OnEnableDelay") return false;
    OnEnableDelay();
    return true;
}

void FollowTransformY::LateUpdate() {
    if (!_isActive || !_target) return;
    const Vector3 own = transform()->position();
    transform()->setPosition({own.x, _target->position().y - _offset.y, own.z});
}

void FollowTransformY::DescribeFields() {
    TypeDescription::Describe<FollowTransformY>("FollowTransformY", "Behaviour")
        .Field("_target", &FollowTransformY::_target, false)
        .Field("_offset", &FollowTransformY::_offset, false)
        .Field("_isActive", &FollowTransformY::_isActive, false);
}
