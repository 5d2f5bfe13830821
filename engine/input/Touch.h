#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
    Began,      // touched down this frame
    Moved,      // moved this frame
    Stationary, // held still this frame
    Ended,      // lifted this frame (reported for one frame, then gone)
    Canceled    // taken away by the system this frame
};

struct Touch {
    int fingerId = -1;      // small and stable for the touch's life; the mouse's primary button is one too
    Vector2 position;       // screen pixels, origin bottom left (see Input)
    Vector2 rawPosition;    // where it began
    Vector2 deltaPosition;  // moved since the previous frame
    float deltaTime = 0.0f; // seconds since its previous change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
