#pragma once
// Fades and switches off a whole UI subtree: alpha multiplies the colours below it, interactable off
// makes every selectable below non-interactable, blocksRaycasts off lets presses pass through it.
#include "engine/core/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Ignore the groups above this one.
    bool ignoreParentGroups = false;
};

} // namespace engine
