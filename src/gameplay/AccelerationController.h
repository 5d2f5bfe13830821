#pragma once
// The device tilt, as the tilt gravity and the glass's rim read it.
#include "engine/core/Math.h"
#include "foundation/Singleton.h"

class AccelerationController : public Singleton<AccelerationController> {
    ENGINE_COMPONENT(AccelerationController)
public:
    // The accelerometer's x and y, in units of g (upright portrait reads (0, -1)).
    engine::Vector2 GetAccleration() const;
};
