#pragma once
// Input for tests and demos, frame by frame. Each call queues an event for the frame `delayFrames`
// after the next one (0: the next frame); events of one frame apply in the order they were queued,
// through the same path as SDL events. Positions are screen pixels, origin bottom left.
//
//   ScriptedInput::MouseDown(0, {540, 960});   // next frame: GetMouseButtonDown(0)
//   ScriptedInput::MouseUp(0, 3);              // three frames later: released
//   ScriptedInput::KeyDown(KeyCode::RightArrow);
//   ScriptedInput::SetAcceleration({0.5f, -0.87f, 0});
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class ScriptedInput {
public:
    static void MouseDown(int button, Vector2 position, int delayFrames = 0);
    static void MouseUp(int button, int delayFrames = 0);
    static void MouseMove(Vector2 position, int delayFrames = 0);
    static void Scroll(Vector2 delta, int delayFrames = 0);
    // Primary button down now and up `holdFrames` frames later.
    static void Tap(Vector2 position, int holdFrames = 1, int delayFrames = 0);

    // Fingers by an id of the script's choosing (touches get their own small fingerId).
    static void TouchDown(int finger, Vector2 position, int delayFrames = 0);
    static void TouchMove(int finger, Vector2 position, int delayFrames = 0);
    static void TouchUp(int finger, int delayFrames = 0);
    static void TouchCancel(int finger, int delayFrames = 0);

    static void KeyDown(KeyCode key, int delayFrames = 0);
    static void KeyUp(KeyCode key, int delayFrames = 0);

    // Overrides the accelerometer (in g) until ClearAcceleration.
    static void SetAcceleration(Vector3 g, int delayFrames = 0);
    static void ClearAcceleration(int delayFrames = 0);

    // Drops every scripted event not applied yet.
    static void Clear();
    static int pendingCount();
};

} // namespace engine
