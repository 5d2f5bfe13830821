#pragma once
// Base of the widgets that take presses (buttons, sliders): interactable state and a colour tint of
// their target graphic (normal, pressed, disabled).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void setInteractable(bool v) {
        interactable_ = v;
        if (!v) pressed_ = false;
        UpdateVisual();
    }
    // Interactable itself, enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    Ref<Graphic> targetGraphic; // none: the graphic on this object
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;
    // Applies the tint for the current state.
    void UpdateVisual();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
