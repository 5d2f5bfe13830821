#pragma once
// Clips the UI below it (this object's own graphic included) to its rect shrunk by four insets, in canvas
// units: padding = (left, bottom, right, top). Elements outside are not drawn and take no presses.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask : public Behaviour {
    ENGINE_COMPONENT(RectMask)
public:
    Vector4 padding{0, 0, 0, 0};
    // The clipping area in this object's local space.
    Rect clipRect() const;
};

} // namespace engine
