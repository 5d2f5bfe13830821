// The input layer driven frame by frame: scripted and SDL events through one path, pointer buttons and
// touches, keys, and the accelerometer with its desktop stand-in.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        engine.setFrameDelta(1.0 / 60.0);
        engine.Module<InputModule>();
        Input::SetScreenSize(1080, 1920);
        Debug::ClearRecent();
    }
    void Frame() { engine.RunFrames(1); }
    void Frames(int n) { engine.RunFrames(n); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    Engine engine;
};

struct ButtonFrame {
    bool down, held, up;
};

void ExpectButton(int b, ButtonFrame want, int frame) {
    EXPECT_EQ(Input::GetMouseButtonDown(b), want.down) << "frame " << frame;
    EXPECT_EQ(Input::GetMouseButton(b), want.held) << "frame " << frame;
    EXPECT_EQ(Input::GetMouseButtonUp(b), want.up) << "frame " << frame;
}

TEST_F(InputTest, ScriptedPressHoldAndReleaseLandOnTheirFrames) {
    ScriptedInput::MouseDown(0, {100, 200}, 1); // the frame after next
    ScriptedInput::MouseUp(0, 3);
    const ButtonFrame want[] = {{false, false, false},
                                {true, true, false},
                                {false, true, false},
                                {false, false, true},
                                {false, false, false}};
    for (int f = 0; f < 5; ++f) {
        Frame();
        ExpectButton(0, want[f], f);
    }
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    EXPECT_EQ(ScriptedInput::pendingCount(), 0);
    // The other buttons are separate, and out-of-range ones read false.
    ScriptedInput::MouseDown(1, {0, 0});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsHeldForOneFrame) {
    // A quick click, then a quick key press, all before one frame. Order is kept: what follows a
    // deferred release waits with it.
    Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
    Input::HandleSdlEvent(Key(SDL_KEYUP, SDLK_SPACE));
    Frame();
    ExpectButton(0, {true, true, false}, 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    ExpectButton(0, {false, false, true}, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Events on different buttons do not hold each other up.
    Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT));
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_b));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
}

TEST_F(InputTest, TwoTapsOfOneKeyBetweenTwoFramesAreTwoPresses) {
    // A fast double tap (down, up, down, up) all before the next frame: each press is seen, in order,
    // held for a frame, whether it came from SDL or from a script.
    for (int source = 0; source < 2; ++source) {
        if (source == 0) {
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP, SDL_KEYDOWN, SDL_KEYUP})
                Input::HandleSdlEvent(Key(type, SDLK_r));
        } else {
            ScriptedInput::KeyDown(KeyCode::R);
            ScriptedInput::KeyUp(KeyCode::R);
            ScriptedInput::KeyDown(KeyCode::R);
            ScriptedInput::KeyUp(KeyCode::R);
        }
        int presses = 0, releases = 0;
        for (int f = 0; f < 6; ++f) {
            Frame();
            presses += Input::GetKeyDown(KeyCode::R);
            releases += Input::GetKeyUp(KeyCode::R);
            if (Input::GetKeyDown(KeyCode::R)) {
                EXPECT_TRUE(Input::GetKey(KeyCode::R)) << "frame " << f;
            }
        }
        EXPECT_EQ(presses, 2) << "source " << source;
        EXPECT_EQ(releases, 2) << "source " << source;
        EXPECT_FALSE(Input::GetKey(KeyCode::R));
    }
}

TEST_F(InputTest, ScreenPositionsStartAtTheBottomLeft) {
    Input::SetScreenSize(100, 200);
    Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 10, 0)); // SDL's top row
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 199, 0}));
    Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 0, 199));
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector3{0, 0, 0}));
    Input::SetScreenSize(0, 10);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "is not a screen size"));
    EXPECT_EQ(Input::screenWidth(), 100);
}

TEST_F(InputTest, TheMouseIsTouchZeroThroughItsPhases) {
    ScriptedInput::MouseDown(0, {50, 60});
    ScriptedInput::MouseMove({70, 60}, 2);
    ScriptedInput::MouseUp(0, 3);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                 TouchPhase::Ended};
    for (TouchPhase want : phases) {
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, want);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.rawPosition, (Vector2{50, 60}));
    }
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{70, 60}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "out of range"));
}

TEST_F(InputTest, SdlFingersShareThePathWithThePrimaryButton) {
    Input::SetScreenSize(1000, 2000);
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.0f));
    // SDL also makes up mouse events from touches; they must not count twice.
    SDL_Event fake = Mouse(SDL_MOUSEBUTTONDOWN, 500, 0);
    fake.button.which = SDL_TOUCH_MOUSEID;
    Input::HandleSdlEvent(fake);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 499.5f, 1e-3f);
    EXPECT_NEAR(Input::mousePosition().y, 1999.0f, 1e-3f); // top of the screen
    // A second finger is a second touch; it does not move the pointer.
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.5f));
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 77, 0.25f, 0.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::mousePosition().x, 249.75f, 1e-3f);
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 78, 0.1f, 0.5f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0)); // the primary finger is still down
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 77, 0.25f, 0.0f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, AFlickBetweenTwoFramesIsPressedWhereItStartedAndMovedBeforeItLifts) {
    // Press at A, slide to B and lift, all before the next frame (a flick, or a mouse moving through a
    // quick click): the press is seen at A, the slide while still held, then the lift. Whatever the
    // source, a press never lands where the pointer went afterwards.
    Input::SetScreenSize(1000, 2000);
    const Vector2 a{100, 1500}, b{700, 1500}; // screen points, origin bottom left
    auto sdlY = [](float y) { return static_cast<int>(1999.0f - y); };
    struct Source {
        const char* name;
        void (*send)(Vector2 a, Vector2 b, int (*sdlY)(float));
    };
    const Source sources[] = {
        {"SDL mouse",
         [](Vector2 a, Vector2 b, int (*y)(float)) {
             Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(a.x), y(a.y)));
             Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, static_cast<int>((a.x + b.x) / 2), y(a.y)));
             Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, static_cast<int>(b.x), y(b.y)));
             Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(b.x), y(b.y)));
         }},
        {"SDL finger",
         [](Vector2 a, Vector2 b, int (*)(float)) {
             const float ny = 1.0f - a.y / 1999.0f;
             Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 9, a.x / 999.0f, ny));
             Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 9, (a.x + b.x) / 2 / 999.0f, ny));
             Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 9, b.x / 999.0f, ny));
             Input::HandleSdlEvent(Finger(SDL_FINGERUP, 9, b.x / 999.0f, ny));
         }},
        {"scripted mouse",
         [](Vector2 a, Vector2 b, int (*)(float)) {
             ScriptedInput::MouseDown(0, a);
             ScriptedInput::MouseMove({(a.x + b.x) / 2, a.y});
             ScriptedInput::MouseMove(b);
             ScriptedInput::MouseUp(0);
         }},
        {"scripted finger",
         [](Vector2 a, Vector2 b, int (*)(float)) {
             ScriptedInput::TouchDown(4, a);
             ScriptedInput::TouchMove(4, {(a.x + b.x) / 2, a.y});
             ScriptedInput::TouchMove(4, b);
             ScriptedInput::TouchUp(4);
         }},
    };
    struct Want {
        TouchPhase phase;
        Vector2 position;
        ButtonFrame button;
    };
    const Want frames[] = {{TouchPhase::Began, a, {true, true, false}},
                           {TouchPhase::Moved, b, {false, true, false}},
                           {TouchPhase::Ended, b, {false, false, true}}};
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        s.send(a, b, +sdlY);
        for (int f = 0; f < 3; ++f) {
            Frame();
            ASSERT_EQ(Input::touchCount(), 1) << "frame " << f;
            const Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.phase, frames[f].phase) << "frame " << f;
            EXPECT_NEAR(t.position.x, frames[f].position.x, 1.0f) << "frame " << f;
            EXPECT_NEAR(t.position.y, frames[f].position.y, 1.0f) << "frame " << f;
            EXPECT_NEAR(t.rawPosition.x, a.x, 1.0f) << "frame " << f;
            EXPECT_NEAR(Input::mousePosition().x, frames[f].position.x, 1.0f) << "frame " << f;
            ExpectButton(0, frames[f].button, f);
        }
        Frame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
    // A pointer moving about between presses still moves in the frame it moves, as many times as SDL
    // reports it: only a move right after a press, or a lift right after a move, waits.
    for (int x = 0; x < 5; ++x)
        Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 10 * x, 100));
    Frame();
    EXPECT_EQ(Input::mousePosition().x, 40.0f);
    Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 300, 100));
    Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 310, 100));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).rawPosition.x, 310.0f);
    // A lift with the pointer moving on at once: the lift is seen where it happened.
    Input::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 310, 100));
    Input::HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 500, 100));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().x, 310.0f);
    Frame();
    EXPECT_EQ(Input::mousePosition().x, 500.0f);
}

TEST_F(InputTest, KeysReportPressHoldReleaseAndIgnoreRepeats) {
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_a));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::anyKeyDown());
    Input::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_a, true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    ScriptedInput::KeyUp(KeyCode::A);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, UprightByDefaultAndArrowKeysTiltSmoothlyToAFullTilt) {
    Frame();
    EXPECT_EQ(Input::acceleration(), (Vector3{0, -1, 0}));
    EXPECT_EQ(Input::accelerationSource(), AccelerationSource::Emulated);
    ScriptedInput::KeyDown(KeyCode::RightArrow);
    float last = 0.0f;
    for (int f = 0; f < 60; ++f) { // one second
        Frame();
        Vector3 a = Input::acceleration();
        EXPECT_GT(a.x, last) << "rises every frame";
        EXPECT_NEAR(a.magnitude(), 1.0f, 1e-5f) << "always one g";
        last = a.x;
    }
    EXPECT_GT(Input::acceleration().x, 0.99f);
    EXPECT_NEAR(Input::acceleration().y, 0.0f, 0.02f);
    // Two thirds of the way after one smoothing time.
    ScriptedInput::KeyUp(KeyCode::RightArrow);
    ScriptedInput::KeyDown(KeyCode::LeftArrow);
    Frames(200);
    EXPECT_LT(Input::acceleration().x, -0.99f);
    ScriptedInput::KeyUp(KeyCode::LeftArrow);
    Frames(120);
    EXPECT_NEAR(Input::acceleration().y, -1.0f, 1e-3f);
}

TEST_F(InputTest, TiltSmoothingDoesNotDependOnTheFrameRate) {
    auto tiltAfterHalfASecond = [&](double fps) {
        engine.setFrameDelta(1.0 / fps);
        ScriptedInput::KeyDown(KeyCode::RightArrow);
        Frames(static_cast<int>(std::lround(fps / 2)) + 1); // the first frame applies the press
        float x = Input::acceleration().x;
        ScriptedInput::KeyUp(KeyCode::RightArrow);
        Frames(static_cast<int>(fps * 5));
        return x;
    };
    float slow = tiltAfterHalfASecond(30);
    float fast = tiltAfterHalfASecond(120);
    // 1 - exp(-0.5 / 0.15) of a quarter turn.
    float expected = std::sin((1.0f - std::exp(-0.5f / 0.15f)) * Mathf::PI / 2);
    EXPECT_NEAR(slow, expected, 2e-3f);
    EXPECT_NEAR(fast, expected, 2e-3f);
}

TEST_F(InputTest, UpWithAnArrowTipsThePhoneOverPastItsSide) {
    Input::SetTiltSmoothing(0.0f);
    ScriptedInput::KeyDown(KeyCode::RightArrow);
    ScriptedInput::KeyDown(KeyCode::UpArrow);
    Frames(2);
    // 150 degrees: gravity points a little up the screen, so liquid runs out over a glass's rim.
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Input::acceleration().y, std::sqrt(3.0f) / 2, 1e-4f);
    ScriptedInput::KeyUp(KeyCode::UpArrow);
    Frames(2);
    EXPECT_NEAR(Input::acceleration().x, 1.0f, 1e-4f);
    ScriptedInput::KeyUp(KeyCode::RightArrow);
    ScriptedInput::KeyDown(KeyCode::UpArrow); // Up alone does nothing
    Frames(2);
    EXPECT_NEAR(Input::acceleration().y, -1.0f, 1e-4f);
}

TEST_F(InputTest, DraggingWithTheRightButtonTilts) {
    Input::SetTiltSmoothing(0.0f); // follow at once
    ScriptedInput::MouseDown(1, {540, 900});
    ScriptedInput::MouseMove({540 + 270, 900}, 1); // a quarter of the width: half a full tilt
    Frames(2);
    EXPECT_NEAR(Input::acceleration().x, std::sin(Mathf::PI / 4), 1e-4f);
    ScriptedInput::MouseMove({0, 900});
    Frame();
    EXPECT_NEAR(Input::acceleration().x, -1.0f, 1e-4f); // half the width: on its side
    ScriptedInput::MouseUp(1);
    Frame();
    // From one edge to the other tips it over, no further than 150 degrees.
    ScriptedInput::MouseDown(1, {1070, 900});
    ScriptedInput::MouseMove({0, 900}, 1);
    Frames(2);
    EXPECT_NEAR(Input::acceleration().x, -0.5f, 1e-4f);
    EXPECT_NEAR(Input::acceleration().y, std::sqrt(3.0f) / 2, 1e-4f);
    ScriptedInput::MouseUp(1);
    Frame();
    EXPECT_NEAR(Input::acceleration().y, -1.0f, 1e-4f);
}

TEST_F(InputTest, ScriptedAccelerationOverridesUntilCleared) {
    ScriptedInput::SetAcceleration({0.3f, -0.2f, -0.9f});
    ScriptedInput::ClearAcceleration(2);
    Frame();
    EXPECT_EQ(Input::acceleration(), (Vector3{0.3f, -0.2f, -0.9f}));
    EXPECT_EQ(Input::accelerationSource(), AccelerationSource::Scripted);
    Frames(2);
    EXPECT_EQ(Input::acceleration(), (Vector3{0, -1, 0}));
    EXPECT_EQ(Input::accelerationSource(), AccelerationSource::Emulated);
}

TEST_F(InputTest, WithoutAnAccelerometerTheStandInStays) {
    EXPECT_FALSE(Input::OpenAccelerometer()); // headless: no sensor
    Frame();
    EXPECT_EQ(Input::accelerationSource(), AccelerationSource::Emulated);
    EXPECT_EQ(Input::acceleration(), (Vector3{0, -1, 0}));
}

TEST_F(InputTest, TheSameScriptGivesTheSameFrames) {
    auto run = [&] {
        std::vector<int> trace;
        ScriptedInput::Tap({10, 10}, 2);
        ScriptedInput::TouchDown(5, {20, 20}, 1);
        ScriptedInput::TouchUp(5, 1); // same frame as its press: lifted on the next one
        ScriptedInput::Scroll({0, 1}, 2);
        for (int f = 0; f < 5; ++f) {
            Frame();
            trace.push_back(Input::GetMouseButton(0) * 1 + Input::GetMouseButtonDown(0) * 2 +
                            Input::GetMouseButtonUp(0) * 4 + Input::touchCount() * 8 +
                            static_cast<int>(Input::mouseScrollDelta().y) * 64);
        }
        return trace;
    };
    std::vector<int> first = run();
    EXPECT_EQ(first, run());
    // Pressed with the mouse's touch; a finger joins; the finger (lifted in the frame it touched down)
    // and the mouse both end, with the scroll; nothing.
    EXPECT_EQ(first, (std::vector<int>{1 + 2 + 8, 1 + 16, 4 + 16 + 64, 0, 0}));
}

} // namespace
