/*
 * Queues scripted pointer steps and turns them into at most one sample per frame. Collect takes
 * steps from the front until a press or release ends the frame, while position_ and held_ carry
 * over between frames.
 */
#include "engine/ui/PointerInput.h"

namespace engine {

void ScriptedPointer::Press(Vector2 s) {
    steps_.push_back({Step::Press, s});
}

void ScriptedPointer::MoveTo(Vector2 s) {
    steps_.push_back({Step::Move, s});
}

void ScriptedPointer::Release() {
    steps_.push_back({Step::Release, {}});
}

void ScriptedPointer::Tap(Vector2 s) {
    Press(s);
    Release();
}

void ScriptedPointer::Collect(std::vector<PointerSample>& out) {
    PointerSample p;
    p.id = -1;
    while (!steps_.empty()) {
        const Step step = steps_.front();
        if (p.pressed || (p.released && step.kind != Step::Release)) break; // the next frame's
        steps_.pop_front();
        switch (step.kind) {
        case Step::Press:
            position_ = step.position;
            // A press while already held only moves the pointer; likewise a release while not held
            // has no effect.
            if (!held_) held_ = p.pressed = true;
            break;
        case Step::Move:
            position_ = step.position;
            break;
        case Step::Release:
            if (held_) {
                held_ = false;
                p.released = true;
            }
            break;
        }
    }
    p.position = position_;
    p.held = held_;
    // A held pointer is reported even in frames without steps; moves while it is up give no
    // sample.
    if (p.held || p.pressed || p.released) out.push_back(p);
}

} // namespace engine
