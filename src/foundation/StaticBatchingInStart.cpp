/*
 * Schedules one delayed combine from Start; the callback holds a handle, so nothing is combined if
 * the object was destroyed meanwhile.
 */
#include "foundation/StaticBatchingInStart.h"

#include "engine/core/SceneObject.h"
#include "engine/render/StaticBatching.h"
#include "engine/tween/Tweens.h"

void StaticBatchingInStart::Start() {
    engine::Ref<engine::SceneObject> root = gameObject();
    engine::Tweens::DelayedCall(
        _delayStart,
        [root] {
            if (root) engine::StaticBatchingUtility::Combine(root.get());
        },
        true);
}
