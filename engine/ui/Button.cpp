/*
 * Turns pointer events into the button's click, press and release events, with press and release
 * fired only when Selectable's pressed state really changes.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& e) {
    // Taken before the base call, which decides whether the press counts.
    bool wasPressed = isPressed();
    Selectable::OnPointerDown(e);
    if (isPressed() && !wasPressed) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    bool wasPressed = isPressed();
    Selectable::OnPointerUp(e);
    if (wasPressed && !isPressed()) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    // Checked here so that clicks from code obey it too.
    if (!IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
