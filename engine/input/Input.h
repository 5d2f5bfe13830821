#pragma once
// Pointer, touches, keys and the accelerometer, as of the current frame.
//
// Every source feeds one queue: SDL events handed over by the host (HandleSdlEvent), and the scripted
// source of tests and demos (ScriptedInput). The InputModule applies what was queued at the start of
// each frame, so the state below holds for the whole frame. A press and its release that arrive
// between the same two frames are spread over two frames: every press is seen as held at least once.
// Moves wait the same way: a pointer moves on the frame after its press (the press is seen where it
// went down) and lifts on the frame after its last move (the move is seen while held), so a flick
// delivered between two frames reads as press, drag, lift rather than as a tap where it ended.
//
// Coordinates: screen pixels, x to the right from the left column 0, y up from the bottom row 0
// (SDL's y runs down; it is flipped with the screen height given to SetScreenSize).
//
// The mouse and touches share one path: the mouse's primary button is also a touch, and the first
// finger down also drives the primary mouse button and the mouse position.
//
// Acceleration is in units of g with the device's axes (x right, y up, z out of the screen), as the
// phone's accelerometer reports the push that holds it up: held upright in portrait it reads
// (0, -1, 0), lying flat (0, 0, -1). Its source, by priority: a value set by ScriptedInput; the SDL
// accelerometer, once OpenAccelerometer() found one; otherwise a desktop stand-in, tilted by the left
// and right arrow keys or by dragging sideways with the right mouse button (half the screen width is a
// full tilt), smoothed, reaching about (±1, 0, 0) at full tilt.
#include <SDL_events.h>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

enum class AccelerationSource { Emulated, Sensor, Scripted };

class Input {
public:
    // 0 primary, 1 secondary, 2 middle. Other buttons read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button); // pressed this frame
    static bool GetMouseButtonUp(int button);   // released this frame
    static Vector3 mousePosition();             // z is 0
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // An index outside [0, touchCount()) logs an error and returns an ended touch with fingerId -1.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    static Vector3 acceleration();
    static AccelerationSource accelerationSource();
    // Opens the first SDL accelerometer; false when the device has none (the desktop).
    static bool OpenAccelerometer();
    // Seconds for the desktop stand-in to get about two thirds of the way to a new tilt (default 0.15).
    static void SetTiltSmoothing(float seconds);

    // The host passes every SDL event here (window, audio and other events are ignored).
    static void HandleSdlEvent(const SDL_Event& event);
    // Pixel size of the screen, for flipping y and mapping touch coordinates (default 1080 x 1920).
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
};

} // namespace engine
