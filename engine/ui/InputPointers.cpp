#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/PointerInput.h"

namespace engine {

// The pointers of this frame from the input module: every touch, the mouse's primary button among them
// (Input gives the mouse the same path as a finger). Positions are already screen points.
void CollectInputPointers(std::vector<PointerSample>& out) {
    int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        Touch t = Input::GetTouch(i);
        PointerSample s;
        s.id = t.fingerId;
        s.position = t.position;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        s.held = !s.released;
        out.push_back(s);
    }
}

} // namespace engine
