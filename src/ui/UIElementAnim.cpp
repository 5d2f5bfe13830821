/*
 * Holds what the element animations share: the activity test before playing and the tween cleanup
 * at destruction.
 */
#include "ui/UIElementAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

void UIElementAnim::OnDestroy() {
    engine::Tweens::Kill(transform(), false);
}

bool UIElementAnim::CanPlay() const {
    const engine::SceneObject* o = gameObject();
    return o && o->activeSelf() && o->activeInHierarchy();
}
