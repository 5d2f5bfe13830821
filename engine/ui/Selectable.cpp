/*
 * Keeps the pressed flag of a widget and turns its state into a tint: press, release and disabling
 * each change the flag and then call UpdateVisual, which asks IsInteractable, so canvas groups
 * above also decide the colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    for (const SceneObject* o = gameObject(); o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (g && g->enabled()) {
            if (!g->interactable) return false;
            // This group has already had its say; the groups above it are skipped.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    pressed_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Cleared without asking IsInteractable, so a widget blocked during the press does not stay
    // pressed.
    pressed_ = false;
    UpdateVisual();
}

void Selectable::OnDisable() {
    pressed_ = false;
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic.get();
    if (!g) g = GetComponent<Graphic>();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->setTint(Color::white());
        return;
    }
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    g->setTint(c * colors.colorMultiplier);
}

} // namespace engine
