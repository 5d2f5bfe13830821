#pragma once
// A point light's settings. The 2D renderer does not light sprites: scenes show a light through the
// sprites that stand for it, which read these values.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Behaviour {
    ENGINE_COMPONENT(Light)
public:
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
};

} // namespace engine
