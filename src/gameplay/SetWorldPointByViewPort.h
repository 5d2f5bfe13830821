#pragma once
// Pins its object, when it starts, to a point of the screen given in viewport coordinates (0..1 from the
// bottom-left to the top-right corner), as the main camera sees it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class SetWorldPointByViewPort : public engine::Behaviour {
    ENGINE_COMPONENT(SetWorldPointByViewPort)
public:
    // Scene data.
    engine::Vector2 _viewPos{0.5f, 0.5f};

    void Start() override;
};
