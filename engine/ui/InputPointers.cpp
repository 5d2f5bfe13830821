#include <SDL.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/PointerInput.h"

namespace engine {

// The pointer from SDL's mouse state (touches arrive as the mouse too), read once per frame. Window
// pixels become screen points through the renderer's letterboxing.
void CollectInputPointers(std::vector<PointerSample>& out) {
    static bool wasHeld = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetMouseFocus()) {
        if (wasHeld) {
            PointerSample s;
            s.released = true;
            out.push_back(s);
        }
        wasHeld = false;
        return;
    }
    int x = 0, y = 0;
    Uint32 buttons = SDL_GetMouseState(&x, &y);
    bool held = (buttons & SDL_BUTTON_LMASK) != 0;
    PointerSample s;
    s.id = -1;
    Renderer* r = Renderer::Find();
    s.position = r ? r->WindowToScreenPoint({static_cast<float>(x), static_cast<float>(y)})
                   : Vector2{static_cast<float>(x), static_cast<float>(y)};
    s.held = held;
    s.pressed = held && !wasHeld;
    s.released = !held && wasHeld;
    wasHeld = held;
    out.push_back(s);
}

} // namespace engine
