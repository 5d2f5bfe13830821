#pragma once
// Internal to engine/input: the queue every source feeds and the state the frame reads.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

struct _SDL_Sensor;

namespace engine::input_detail {

struct InputEvent {
    enum class Type : uint8_t {
        MouseDown,
        MouseUp,
        MouseMove,
        Scroll,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        KeyDown,
        KeyUp,
        AccelSet,
        AccelClear,
        AccelSensor
    };
    InputEvent() : type(Type::MouseMove) {}
    explicit InputEvent(Type t) : type(t) {}
    Type type;
    int button = 0;     // mouse button
    int64_t finger = 0; // source's finger id (SDL's, or the script's)
    int32_t key = 0;
    Vector2 position; // pixels, origin bottom left
    bool hasPosition = false;
    Vector3 vector;    // scroll delta, acceleration
    int64_t frame = 0; // scripted: the frame it belongs to
};

struct TouchRecord {
    Touch touch;
    int64_t sourceFinger = 0;
    bool fromMouse = false;
    bool primary = false; // drives the primary mouse button
    bool changedThisFrame = false;
};

struct State {
    int screenWidth = 1080, screenHeight = 1920;
    bool held[3] = {}, down[3] = {}, up[3] = {};
    Vector2 mouse;
    Vector2 scroll;
    std::vector<int32_t> keysHeld, keysDown, keysUp;
    std::vector<TouchRecord> touches;
    std::deque<InputEvent> pending;   // SDL and due scripted events, applied at the next poll
    std::vector<InputEvent> scripted; // waiting for their frame, in queue order
    // Acceleration.
    _SDL_Sensor* sensor = nullptr;
    bool sensorValid = false;
    Vector3 sensorValue{0, -1, 0};
    bool scriptedAccel = false;
    Vector3 scriptedValue{0, -1, 0};
    float tiltAngle = 0.0f; // radians, desktop stand-in
    float tiltSmoothing = 0.15f;
    bool dragging = false; // right button drag
    float dragStartX = 0.0f;
    Vector3 accel{0, -1, 0};
    float lastPollTime = 0.0f;
    bool moduleAlive = false;
};

State& S();
void Reset();
void Queue(const InputEvent& e);
void EnsureModule();
// Applies what is due for `frame`; `dt` is the frame's unscaled duration.
void Poll(int64_t frame, float dt);

} // namespace engine::input_detail
