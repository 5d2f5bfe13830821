#pragma once
// Where the event system learns about pointers. The default source reads the engine's input module;
// tests and tools can feed one of their own (ScriptedPointer) instead.
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerSample {
    int id = -1;           // -1 the mouse, 0.. touches
    Vector2 position;      // screen pixels, origin bottom left
    bool held = false;     // down now
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
};

class PointerSource {
public:
    virtual ~PointerSource() = default;
    // The pointers of this frame (called once per frame, before the UI handles events).
    virtual void Collect(std::vector<PointerSample>& out) = 0;
};

// A pointer moved by code: Press, MoveTo and Release take effect, in order, at the next frame's event
// handling. As with the input module, a press is handled alone in its frame (what follows it waits for
// the next one), so it is seen held, and where it went down; moves and a release after them may share
// a frame, and what follows a release waits for the next one.
class ScriptedPointer : public PointerSource {
public:
    void Press(Vector2 screen);
    void MoveTo(Vector2 screen);
    void Release();
    // Press at `screen` and release one frame later.
    void Tap(Vector2 screen);
    bool held() const { return held_; }
    void Collect(std::vector<PointerSample>& out) override;

private:
    struct Step {
        enum Kind { Press, Move, Release } kind;
        Vector2 position;
    };
    Vector2 position_;
    bool held_ = false;
    std::deque<Step> steps_;
};

} // namespace engine
