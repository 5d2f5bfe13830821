/*
 * Uses a tween from 0 to 0 as a timer: entering starts it, completion sets the trigger, and exit
 * kills it through the handle kept in _tween.
 */
#include "foundation/SBMSetTriggerAfterTime.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void SBMSetTriggerAfterTime::OnStateMachineEnter(Animator* animator, int) {
    // The bounds may come in either order: (3, 1) still draws between 1 and 3.
    const float delay = Random::Range(std::min(_time.x, _time.y), std::max(_time.x, _time.y));
    // The callback captures a handle, so it does nothing once the animator is destroyed.
    Ref<Animator> target = animator;
    const std::string name = _paramaterName;
    _tween = Tweens::Value(0, 0, delay, nullptr).OnComplete([target, name] {
        if (Animator* a = target.get()) a->SetTrigger(name);
    });
}

void SBMSetTriggerAfterTime::OnStateMachineExit(Animator*, int) {
    if (_tween) _tween.Kill(false);
}

void SBMSetTriggerAfterTime::Read(AssetReader& reader) {
    reader.Read("_paramaterName", _paramaterName);
    reader.Read("_time", _time);
}
