#pragma once
// Who receives pointer events. A press goes to the nearest object, from the top-most raycast target up
// through its parents, that carries a selectable (button, slider), an EventTrigger, or a component that
// derives from PointerTarget; with none, the raycast target's own object. Every enabled component of
// that object gets OnPointerDown/OnPointerUp/OnPointerClick (the Component callbacks).
// Drags go to the nearest component up the parents that derives from DragHandler (scroll views,
// sliders); once a drag starts on another object, the pressed object gets its pointer-up and no click.
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
};

} // namespace engine
