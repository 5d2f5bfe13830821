/*
 * Turns calls for mouse, touch, key and acceleration input into InputEvents stamped with the frame
 * they belong to, and appends them to the scripted list of the shared input state. The public
 * calls fill in an event and pass it to Script, which works out the frame. Nothing here changes
 * what the game reads as held or moved; the events wait in the list until their frame is polled.
 */
#include "engine/input/ScriptedInput.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"

namespace engine {

using namespace input_detail;

namespace {

void Script(InputEvent e, int delayFrames) {
    if (delayFrames < 0) {
        Debug::LogError("ScriptedInput: a delay of " + std::to_string(delayFrames) +
                        " frames is in the past; "
                        "using the next frame");
        delayFrames = 0;
    }
    // The module comes first so that something polls the list; its constructor carries events that
    // are already waiting over its reset.
    EnsureModule();
    // Without an engine the count starts at 0, so a delay of 0 gives frame 1. At frame 10 a delay
    // of 3 gives frame 14.
    int64_t now = Engine::Current() ? Time::frameCount() : 0;
    e.frame = now + 1 + delayFrames;
    S().scripted.push_back(e);
}

InputEvent Make(InputEvent::Type t) {
    InputEvent e(t);
    return e;
}

// The flag tells a given position from the default one that events built by Make carry.
InputEvent At(InputEvent::Type t, Vector2 p) {
    InputEvent e(t);
    e.position = p;
    e.hasPosition = true;
    return e;
}

} // namespace

void ScriptedInput::MouseDown(int button, Vector2 position, int delayFrames) {
    InputEvent e = At(InputEvent::Type::MouseDown, position);
    e.button = button;
    Script(e, delayFrames);
}

void ScriptedInput::MouseUp(int button, int delayFrames) {
    InputEvent e = Make(InputEvent::Type::MouseUp);
    e.button = button;
    Script(e, delayFrames);
}

void ScriptedInput::MouseMove(Vector2 position, int delayFrames) {
    Script(At(InputEvent::Type::MouseMove, position), delayFrames);
}

void ScriptedInput::Scroll(Vector2 delta, int delayFrames) {
    InputEvent e = Make(InputEvent::Type::Scroll);
    e.vector = {delta.x, delta.y, 0.0f};
    Script(e, delayFrames);
}

void ScriptedInput::Tap(Vector2 position, int holdFrames, int delayFrames) {
    MouseDown(0, position, delayFrames);
    // A hold below 1 becomes 1, which puts the release a frame after the press. At frame 10, a
    // hold of 3 and a delay of 2 press on frame 13 and release on frame 16.
    MouseUp(0, delayFrames + (holdFrames < 1 ? 1 : holdFrames));
}

void ScriptedInput::TouchDown(int finger, Vector2 position, int delayFrames) {
    InputEvent e = At(InputEvent::Type::FingerDown, position);
    e.finger = finger;
    Script(e, delayFrames);
}

void ScriptedInput::TouchMove(int finger, Vector2 position, int delayFrames) {
    InputEvent e = At(InputEvent::Type::FingerMove, position);
    e.finger = finger;
    Script(e, delayFrames);
}

void ScriptedInput::TouchUp(int finger, int delayFrames) {
    InputEvent e = Make(InputEvent::Type::FingerUp);
    e.finger = finger;
    Script(e, delayFrames);
}

void ScriptedInput::TouchCancel(int finger, int delayFrames) {
    InputEvent e = Make(InputEvent::Type::FingerCancel);
    e.finger = finger;
    Script(e, delayFrames);
}

void ScriptedInput::KeyDown(KeyCode key, int delayFrames) {
    InputEvent e = Make(InputEvent::Type::KeyDown);
    e.key = static_cast<int32_t>(key);
    Script(e, delayFrames);
}

void ScriptedInput::KeyUp(KeyCode key, int delayFrames) {
    InputEvent e = Make(InputEvent::Type::KeyUp);
    e.key = static_cast<int32_t>(key);
    Script(e, delayFrames);
}

void ScriptedInput::SetAcceleration(Vector3 g, int delayFrames) {
    InputEvent e = Make(InputEvent::Type::AccelSet);
    e.vector = g;
    Script(e, delayFrames);
}

void ScriptedInput::ClearAcceleration(int delayFrames) {
    Script(Make(InputEvent::Type::AccelClear), delayFrames);
}

// Queues no releases in place of the dropped events, and leaves State's pending queue alone.
void ScriptedInput::Clear() {
    S().scripted.clear();
}

int ScriptedInput::pendingCount() {
    return static_cast<int>(S().scripted.size());
}

} // namespace engine
