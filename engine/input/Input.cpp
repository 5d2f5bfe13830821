/*
 * Turns SDL and scripted events into input state that stays steady through a frame. HandleSdlEvent
 * translates an event and queues it; Poll, meant to run once per frame, clears the one-frame
 * flags, adds the scripted events now due and applies the queue in order, holding back events that
 * would hide a change made this frame. The query functions then just read the shared global state.
 * Mouse and touch feed each other: a left press makes a touch, and the primary finger drives the
 * mouse position and button 0. Acceleration comes from a script, a sensor or an emulated tilt, in
 * that order of preference.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputState.h"

namespace engine {

namespace input_detail {

namespace {

// The single state behind every function here. Nothing locks it, so events, Poll and queries
// belong on one thread.
State g_state;

// The tags sit above bit 39 and keep buttons and keys, whose codes fit in 32 bits, in separate
// ranges of one number space.
constexpr int64_t kMouseChannel = 1ll << 40;
constexpr int64_t kKeyChannel = 2ll << 40;
// Finger ids can be wide, so they are combined with XOR: two different ids never give the same
// channel, whereas OR could merge ids that differ only in the tag bits.
constexpr int64_t kFingerChannel = 3ll << 40;

bool Contains(const std::vector<int32_t>& v, int32_t k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

// The mouse's touch is matched by its origin alone and the finger argument is ignored. The pointer
// goes into the touch vector, so it must not be kept across an add or erase.
TouchRecord* FindFinger(int64_t finger, bool fromMouse) {
    for (TouchRecord& r : g_state.touches)
        if (r.fromMouse == fromMouse && (fromMouse || r.sourceFinger == finger)) return &r;
    return nullptr;
}

int FreeFingerId() {
    // Picks the lowest free id: with 0 and 2 in use the next touch gets 1. A touch that ended this
    // frame still holds its id until Poll removes it.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const TouchRecord& r : g_state.touches)
            used |= r.touch.fingerId == id;
        if (!used) return id;
    }
}

void BeginTouch(int64_t finger, bool fromMouse, bool primary, Vector2 pos) {
    TouchRecord r;
    r.touch.fingerId = FreeFingerId();
    r.touch.position = r.touch.rawPosition = pos;
    r.touch.phase = TouchPhase::Began;
    r.sourceFinger = finger;
    r.fromMouse = fromMouse;
    r.primary = primary;
    r.changedThisFrame = true;
    g_state.touches.push_back(r);
}

void MoveTouch(TouchRecord& r, Vector2 pos) {
    // Adds up, so several moves in one frame report their whole way: from x = 10 to 14 and then 20
    // gives a delta of 10.
    r.touch.deltaPosition += pos - r.touch.position;
    r.touch.position = pos;
    // A touch that began this frame keeps that phase, or its start would never be reported.
    if (r.touch.phase != TouchPhase::Began) r.touch.phase = TouchPhase::Moved;
    r.changedThisFrame = true;
}

// Only marks the record. It stays in the list for the rest of the frame so that callers can see
// the final phase.
void EndTouch(TouchRecord& r, TouchPhase phase) {
    r.touch.phase = phase;
    r.changedThisFrame = true;
}

bool AnyPrimaryFinger() {
    for (const TouchRecord& r : g_state.touches)
        if (r.primary && !r.fromMouse && r.touch.phase != TouchPhase::Ended &&
            r.touch.phase != TouchPhase::Canceled)
            return true;
    return false;
}

// The channels whose held state an event would change (a mouse button, a key, a finger). A finger
// changes the primary mouse button only when it is, or becomes, the primary pointer.
void Channels(const InputEvent& e, std::vector<int64_t>& out) {
    using T = InputEvent::Type;
    // The caller reuses one buffer for all events, so the channels of the previous one must go.
    out.clear();
    switch (e.type) {
    case T::MouseDown:
    case T::MouseUp:
        out.push_back(kMouseChannel | e.button);
        break;
    case T::FingerDown:
        out.push_back(kFingerChannel ^ e.finger);
        // With button 0 free, this finger will become the primary pointer and press it.
        if (!g_state.held[0]) out.push_back(kMouseChannel | 0);
        break;
    case T::FingerUp:
    case T::FingerCancel: {
        out.push_back(kFingerChannel ^ e.finger);
        TouchRecord* r = FindFinger(e.finger, false);
        if (r && r->primary) out.push_back(kMouseChannel | 0);
        break;
    }
    case T::KeyDown:
    case T::KeyUp:
        // Going through unsigned keeps a negative key code from spreading sign bits over the
        // channel tag.
        out.push_back(kKeyChannel | static_cast<uint32_t>(e.key));
        break;
    default:
        break;
    }
}

// The pointer an event presses, moves or lifts (the mouse, or a finger), or 0 for none.
int64_t PointerOf(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::MouseDown:
    case T::MouseUp:
    case T::MouseMove:
        // All mouse buttons share one pointer, so a move is also held back after a press of the
        // right button.
        return kMouseChannel | 0xff;
    case T::FingerDown:
    case T::FingerMove:
    case T::FingerUp:
    case T::FingerCancel:
        return kFingerChannel ^ e.finger;
    default:
        return 0;
    }
}

// Applies one event. Presses of something already held and releases of something not held are
// ignored, so every reported release had a press before it.
void Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    State& s = g_state;
    switch (e.type) {
    case T::MouseDown: {
        if (e.button < 0 || e.button > 2) break;
        // The position is taken even when the press itself is ignored below.
        if (e.hasPosition) s.mouse = e.position;
        if (s.held[e.button]) break;
        s.held[e.button] = s.down[e.button] = true;
        // A left press doubles as a touch, unless a primary finger is still down and already
        // stands for the pointer.
        if (e.button == 0 && !AnyPrimaryFinger()) BeginTouch(0, true, true, s.mouse);
        if (e.button == 1) {
            s.dragging = true;
            // UpdateTilt measures the right-button drag from this x.
            s.dragStartX = s.mouse.x;
        }
        break;
    }
    case T::MouseUp: {
        if (e.button < 0 || e.button > 2 || !s.held[e.button]) break;
        s.held[e.button] = false;
        s.up[e.button] = true;
        if (e.button == 0)
            if (TouchRecord* r = FindFinger(0, true)) EndTouch(*r, TouchPhase::Ended);
        if (e.button == 1) s.dragging = false;
        break;
    }
    case T::MouseMove: {
        s.mouse = e.position;
        // A lifted touch stays where it ended, although its record is still in the list.
        if (TouchRecord* r = FindFinger(0, true); r && r->touch.phase != TouchPhase::Ended)
            MoveTouch(*r, e.position);
        break;
    }
    case T::Scroll:
        s.scroll += Vector2{e.vector.x, e.vector.y};
        break;
    case T::FingerDown: {
        if (FindFinger(e.finger, false)) break;
        // Decided once, at the press. A second finger put down while the first holds button 0 is
        // not primary, and does not take over when the first lifts.
        bool primary = !s.held[0];
        BeginTouch(e.finger, false, primary, e.position);
        if (primary) {
            s.held[0] = s.down[0] = true;
            s.mouse = e.position;
        }
        break;
    }
    case T::FingerMove: {
        TouchRecord* r = FindFinger(e.finger, false);
        if (!r || r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) break;
        MoveTouch(*r, e.position);
        if (r->primary) s.mouse = e.position;
        break;
    }
    case T::FingerUp:
    case T::FingerCancel: {
        TouchRecord* r = FindFinger(e.finger, false);
        if (!r || r->touch.phase == TouchPhase::Ended || r->touch.phase == TouchPhase::Canceled) break;
        // The last move has to come before the end, because MoveTouch sets the phase to Moved and
        // would overwrite Ended.
        if (e.hasPosition) MoveTouch(*r, e.position);
        EndTouch(*r, e.type == T::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled);
        if (r->primary) {
            // A canceled finger releases the button as well, so it cannot stay held.
            s.held[0] = false;
            s.up[0] = true;
        }
        break;
    }
    case T::KeyDown:
        if (Contains(s.keysHeld, e.key)) break; // auto-repeat
        s.keysHeld.push_back(e.key);
        s.keysDown.push_back(e.key);
        break;
    case T::KeyUp:
        if (!Contains(s.keysHeld, e.key)) break;
        std::erase(s.keysHeld, e.key);
        s.keysUp.push_back(e.key);
        break;
    case T::AccelSet:
        // From here the scripted value hides the sensor and the emulation until an AccelClear
        // event.
        s.scriptedAccel = true;
        s.scriptedValue = e.vector;
        break;
    case T::AccelClear:
        s.scriptedAccel = false;
        break;
    case T::AccelSensor:
        s.sensorValid = true;
        s.sensorValue = e.vector;
        break;
    }
}

void UpdateTilt(float dt) {
    State& s = g_state;
    // Left or right lays the phone on its side; with Up held too it tips further over, past the point
    // where a glass pours out over its rim (a drag beyond half the screen's width does the same).
    constexpr float kQuarter = Mathf::PI * 0.5f;
    // This is 150 degrees, against 90 for the plain quarter turn.
    constexpr float kTipped = Mathf::PI * 5.0f / 6.0f;
    float target = 0.0f;
    if (s.dragging && s.held[1]) {
        // At least 1, so that a screen width of zero cannot cause a division by zero.
        float half = std::max(1.0f, static_cast<float>(s.screenWidth) * 0.5f);
        // On a screen 540 wide, a drag of 135 pixels is half of 270 and gives 45 degrees; the
        // clamp at 150 degrees is reached at 450 pixels.
        target = Mathf::Clamp((s.mouse.x - s.dragStartX) / half * kQuarter, -kTipped, kTipped);
    } else {
        bool left = Contains(s.keysHeld, static_cast<int32_t>(SDLK_LEFT));
        bool right = Contains(s.keysHeld, static_cast<int32_t>(SDLK_RIGHT));
        bool up = Contains(s.keysHeld, static_cast<int32_t>(SDLK_UP));
        const float side = up ? kTipped : kQuarter;
        // Left and right together cancel out, and with neither held the target is upright, so the
        // tilt eases back.
        target = (right ? side : 0.0f) - (left ? side : 0.0f);
    }
    // Exponential approach: frame-rate independent, no overshoot.
    float k = s.tiltSmoothing > 0.0f ? 1.0f - std::exp(-std::max(dt, 0.0f) / s.tiltSmoothing) : 1.0f;
    // With a smoothing and a dt of 0.1 s each, k is about 0.63 and the angle covers that share of
    // the gap; a smoothing of zero jumps straight to the target.
    s.tiltAngle += (target - s.tiltAngle) * k;
}

} // namespace

State& S() {
    return g_state;
}

void Reset() {
    // The open sensor and the screen size outlive a reset: losing the handle would leave the
    // sensor open but unused, and positions could not be flipped without the height.
    SDL_Sensor* sensor = g_state.sensor;
    int w = g_state.screenWidth, h = g_state.screenHeight;
    g_state = State{};
    g_state.sensor = sensor;
    g_state.screenWidth = w;
    g_state.screenHeight = h;
}

// Nothing is applied yet, so the buttons, keys and touches stay unchanged until the next Poll.
void Queue(const InputEvent& e) {
    g_state.pending.push_back(e);
}

void EnsureModule() {
    // Runs for every translated event, so the usual case ends here. Without an engine the event is
    // still queued.
    if (g_state.moduleAlive) return;
    if (Engine* engine = Engine::Current()) engine->Module<InputModule>();
}

void Poll(int64_t frame, float dt) {
    State& s = g_state;
    for (int b = 0; b < 3; ++b)
        s.down[b] = s.up[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.scroll = {};
    // Must come before the loop below, which sets every phase to Stationary; an ended touch would
    // otherwise look alive again and never be removed.
    std::erase_if(s.touches, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& r : s.touches) {
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = {};
        r.touch.deltaTime += dt;
        r.changedThisFrame = false;
    }
    // Scripted events due by this frame join the queue, in the order they were scripted.
    std::size_t kept = 0;
    // Compacts the list in place: the write index never passes the read index. At frame 6, events
    // for frames 5, 9 and 6 send the first and last to the queue and keep the 9.
    for (std::size_t i = 0; i < s.scripted.size(); ++i) {
        if (s.scripted[i].frame <= frame)
            s.pending.push_back(s.scripted[i]);
        else
            s.scripted[kept++] = s.scripted[i];
    }
    s.scripted.resize(kept);

    // Apply in order; an event that would undo a change made this frame (a release right after its
    // press) waits for the next frame, and so does everything queued after it. A pointer that went down
    // this frame moves on the next one, so the press is seen where it began; a pointer that moved this
    // frame lifts on the next one, so the move is seen while still held; and one that lifted this frame
    // moves on the next, so the lift is seen where it happened. A flick that SDL delivers between two
    // frames thus reads as a press, a drag and a lift, never as a tap where it ended.
    std::vector<int64_t> changed, channels, pressed, moved, lifted;
    auto has = [](const std::vector<int64_t>& v, int64_t k) {
        return std::find(v.begin(), v.end(), k) != v.end();
    };
    using T = InputEvent::Type;
    while (!s.pending.empty()) {
        const InputEvent& e = s.pending.front();
        // Has to be asked before Apply, because the answer depends on whether button 0 is held
        // now.
        Channels(e, channels);
        bool conflict = false;
        for (int64_t c : channels)
            conflict |= has(changed, c);
        const int64_t pointer = PointerOf(e);
        const bool isMove = e.type == T::MouseMove || e.type == T::FingerMove;
        const bool isLift = e.type == T::MouseUp || e.type == T::FingerUp || e.type == T::FingerCancel;
        // A press, a move and a lift queued together take three frames: the press stops the move
        // in the first, the move stops the lift in the second, and the lift lands in the third.
        if (isMove && (has(pressed, pointer) || has(lifted, pointer))) conflict = true;
        if (isLift && has(moved, pointer)) conflict = true;
        // Stops instead of skipping, since later events must not overtake this one.
        if (conflict) break;
        changed.insert(changed.end(), channels.begin(), channels.end());
        if (e.type == T::MouseDown || e.type == T::FingerDown) pressed.push_back(pointer);
        // Noted for lifts only: further moves of the same pointer still go through in this frame.
        if (isMove) moved.push_back(pointer);
        if (isLift) lifted.push_back(pointer);
        Apply(e);
        // The event is a reference to the front of the queue, so it is removed only after its last
        // use.
        s.pending.pop_front();
    }
    for (TouchRecord& r : s.touches)
        if (r.changedThisFrame)
            r.touch.deltaTime = r.touch.phase == TouchPhase::Began ? 0.0f : r.touch.deltaTime;

    if (s.sensor) {
        float data[3] = {0, 0, 0};
        SDL_SensorUpdate();
        if (SDL_SensorGetData(s.sensor, data, 3) == 0) {
            s.sensorValid = true;
            // A device at rest reports a push of one g away from the ground. Negating it gives the
            // direction of gravity, and dividing gives units of g: (0, 9.80665, 0) becomes (0, -1,
            // 0).
            s.sensorValue = Vector3{-data[0], -data[1], -data[2]} / SDL_STANDARD_GRAVITY;
        }
    }
    // Runs after the queue, so it sees this frame's keys and drag, and it runs even when another
    // source supplies the acceleration.
    UpdateTilt(dt);
    // Keep this order in step with accelerationSource. The emulated value is gravity turned by the
    // tilt: upright gives (0, -1, 0) and 90 degrees to the right gives (1, 0, 0).
    if (s.scriptedAccel)
        s.accel = s.scriptedValue;
    else if (s.sensorValid)
        s.accel = s.sensorValue;
    else
        s.accel = {std::sin(s.tiltAngle), -std::cos(s.tiltAngle), 0.0f};
}

} // namespace input_detail

using namespace input_detail;

namespace {
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
Vector2 FlipY(float x, float ySdl) {
    // SDL counts y down from the top and this state counts up from the bottom: at a height of 960,
    // SDL's 0 becomes 959 and its 959 becomes 0.
    return {x, static_cast<float>(S().screenHeight - 1) - ySdl};
}
} // namespace

bool Input::GetMouseButton(int button) {
    // The range check comes first, so an unknown button reads as not pressed instead of indexing
    // past the array.
    return ValidButton(button) && S().held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().up[button];
}
Vector3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                        std::to_string(touchCount()) + " touches)");
        Touch none;
        // A caller that ignores the error sees a touch that is already over.
        none.phase = TouchPhase::Ended;
        return none;
    }
    return S().touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetKey(KeyCode key) {
    auto& v = S().keysHeld;
    // The list holds SDL key codes, so KeyCode values have to be equal to them.
    return std::find(v.begin(), v.end(), static_cast<int32_t>(key)) != v.end();
}
bool Input::GetKeyDown(KeyCode key) {
    auto& v = S().keysDown;
    return std::find(v.begin(), v.end(), static_cast<int32_t>(key)) != v.end();
}
bool Input::GetKeyUp(KeyCode key) {
    auto& v = S().keysUp;
    return std::find(v.begin(), v.end(), static_cast<int32_t>(key)) != v.end();
}
bool Input::anyKey() {
    // A primary finger counts too, because it holds button 0.
    return !S().keysHeld.empty() || S().held[0] || S().held[1] || S().held[2];
}
bool Input::anyKeyDown() {
    return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2];
}

Vector3 Input::acceleration() {
    return S().accel;
}

AccelerationSource Input::accelerationSource() {
    if (S().scriptedAccel) return AccelerationSource::Scripted;
    if (S().sensorValid) return AccelerationSource::Sensor;
    return AccelerationSource::Emulated;
}

bool Input::OpenAccelerometer() {
    State& s = S();
    // Calling again while a sensor is open changes nothing.
    if (s.sensor) return true;
    if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        Debug::LogWarning(std::string("Input: no sensor support (") + SDL_GetError() +
                          "); tilt comes from the arrow keys and the right mouse button");
        return false;
    }
    // Takes the first accelerometer that opens; one that fails is passed over for the next.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        s.sensor = SDL_SensorOpen(i);
        if (s.sensor) {
            Debug::Log(std::string("Input: accelerometer '") +
                       (SDL_SensorGetDeviceName(i) ? SDL_SensorGetDeviceName(i) : "?") + "' opened");
            EnsureModule();
            return true;
        }
    }
    Debug::Log("Input: no accelerometer; tilt comes from the arrow keys and the right mouse button");
    return false;
}

void Input::SetTiltSmoothing(float seconds) {
    // NaN passes a plain comparison with zero, hence the finite check. It would get into the tilt
    // angle and stay, as each angle is built from the last.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Debug::LogError("Input.SetTiltSmoothing: the time must be finite and not negative; ignored");
        return;
    }
    S().tiltSmoothing = seconds;
}

void Input::SetScreenSize(int width, int height) {
    // Both the y flip and the finger scaling use these sizes, so a bad pair leaves the old ones in
    // place.
    if (width <= 0 || height <= 0) {
        Debug::LogError("Input.SetScreenSize: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not a screen size; ignored");
        return;
    }
    S().screenWidth = width;
    S().screenHeight = height;
}

int Input::screenWidth() {
    return S().screenWidth;
}
int Input::screenHeight() {
    return S().screenHeight;
}

void Input::HandleSdlEvent(const SDL_Event& ev) {
    using T = InputEvent::Type;
    InputEvent e(T::MouseMove);
    auto button = [](uint8_t b) {
        // SDL's order is left, middle, right; here right is 1 and middle is 2. Other buttons give
        // -1 and are dropped.
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
    };
    auto fingerPos = [](float nx, float ny) {
        float w = static_cast<float>(S().screenWidth), h = static_cast<float>(S().screenHeight);
        // Finger positions arrive as fractions of the window. On 540 x 960, (0.5, 0) becomes x =
        // 269.5 and y = 959, and the clamp keeps a finger past the edge on the last pixel.
        return FlipY(Mathf::Clamp(nx, 0.0f, 1.0f) * (w - 1.0f), Mathf::Clamp(ny, 0.0f, 1.0f) * (h - 1.0f));
    };
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) return; // the finger events carry it already
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
        e.button = button(ev.button.button);
        if (e.button < 0) return;
        e.position = FlipY(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        e.hasPosition = true;
        break;
    case SDL_MOUSEMOTION:
        // A touch would otherwise move the pointer twice, once as a finger and once as a mouse.
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
        e.type = T::MouseMove;
        e.position = FlipY(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        e.hasPosition = true;
        break;
    case SDL_MOUSEWHEEL:
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
        e.type = T::Scroll;
        e.vector = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y), 0.0f};
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // made up from the mouse, which we have
        e.type = ev.type == SDL_FINGERDOWN ? T::FingerDown
                 : ev.type == SDL_FINGERUP ? T::FingerUp
                                           : T::FingerMove;
        e.finger = ev.tfinger.fingerId;
        e.position = fingerPos(ev.tfinger.x, ev.tfinger.y);
        e.hasPosition = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (ev.key.repeat) return;
        e.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
        e.key = ev.key.keysym.sym;
        break;
    case SDL_SENSORUPDATE: {
        // Readings of other sensors are dropped, since their values would be taken for
        // acceleration.
        if (!S().sensor || ev.sensor.which != SDL_SensorGetInstanceID(S().sensor)) return;
        e.type = T::AccelSensor;
        e.vector = Vector3{-ev.sensor.data[0], -ev.sensor.data[1], -ev.sensor.data[2]} / SDL_STANDARD_GRAVITY;
        break;
    }
    default:
        // Events of no interest leave before the module is asked for, so they never create it.
        return;
    }
    EnsureModule();
    Queue(e);
}

} // namespace engine
