#pragma once
// Listeners for the pointer events of its object (press, release, click), for wiring presses to other
// components' methods from scene builders.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class EventTrigger : public Behaviour {
    ENGINE_COMPONENT(EventTrigger)
public:
    UIEvent<const PointerEventData&> onPointerDown;
    UIEvent<const PointerEventData&> onPointerUp;
    UIEvent<const PointerEventData&> onPointerClick;

    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
};

} // namespace engine
