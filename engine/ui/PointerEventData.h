#pragma once
// What a pointer event carries: where the pointer is and was pressed (screen pixels, origin bottom left),
// which button, and which objects the press and the raycast found.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int pointerId = -1; // -1 the mouse's left button, 0.. touches
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;                                // movement since the last event
    SceneObject* pointerCurrentRaycast = nullptr; // top-most raycast target under the pointer
    SceneObject* pointerPressRaycast = nullptr;   // ... when it was pressed
    SceneObject* pointerPress = nullptr;          // the object that received the press
    SceneObject* pointerDrag = nullptr;           // the object that receives drags
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0.0f;
};

} // namespace engine
