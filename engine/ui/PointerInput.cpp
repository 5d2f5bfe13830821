#include "engine/ui/PointerInput.h"

namespace engine {

void ScriptedPointer::Press(Vector2 s) {
    position_ = s;
    pressPending_ = true;
}

void ScriptedPointer::MoveTo(Vector2 s) {
    position_ = s;
}

void ScriptedPointer::Release() {
    releasePending_ = true;
}

void ScriptedPointer::Tap(Vector2 s) {
    Press(s);
    tapPending_ = true;
}

void ScriptedPointer::Collect(std::vector<PointerSample>& out) {
    PointerSample p;
    p.id = -1;
    p.position = position_;
    if (pressPending_ && !held_) {
        p.pressed = true;
        held_ = true;
        pressPending_ = false;
        if (tapPending_) {
            // The release of a tap arrives on the following frame.
            tapPending_ = false;
            releasePending_ = true;
            p.held = true;
            out.push_back(p);
            return;
        }
    } else if (releasePending_ && held_) {
        p.released = true;
        held_ = false;
        releasePending_ = false;
    }
    pressPending_ = false;
    p.held = held_;
    if (p.held || p.pressed || p.released) out.push_back(p);
}

} // namespace engine
