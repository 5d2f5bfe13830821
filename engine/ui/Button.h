#pragma once
// A pressable button: onClick when pressed and released on it while interactable; onPress and
// onRelease for press-and-hold controls.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
    ENGINE_COMPONENT(Button)
public:
    UIEvent<> onClick;
    UIEvent<> onPress;
    UIEvent<> onRelease;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    // Clicks from code (as a tap would, when interactable).
    void Press();
};

} // namespace engine
