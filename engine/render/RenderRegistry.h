#pragma once
// What the renderer draws: enabled cameras and renderers, and the passes drawn over every camera (the
// UI). Internal to the render and UI folders. Process-wide so that components can leave it safely
// whenever they go, whatever the order in which an engine tears down.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Camera;
class RendererComponent;

// A pass drawn after all cameras, lowest order first (the UI canvases).
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual int overlayOrder() const { return 0; }
    virtual void DrawOverlay() = 0;
    // Whether DrawOverlay may run twice in a frame, the first time only to note its draws (no input
    // handled, nothing changed by it). A pass that may not is drawn every frame.
    virtual bool drawsTwiceSafely() const { return false; }
    // The second drawing of such a frame: exactly what the first one drew (a pass whose drawing moves
    // things, as a layout does, draws from what the first one worked out).
    virtual void DrawOverlayAgain() { DrawOverlay(); }
};

struct RenderRegistry {
    std::vector<Camera*> cameras; // in the order they were enabled
    std::vector<RendererComponent*> renderers;
    std::vector<OverlayPass*> overlays;
    uint64_t nextSequence = 1;
    // Completed render passes (visibility refers to the last one).
    int64_t renderCount = 0;
    Camera* current = nullptr;
    int colorSpace = 0;
};

RenderRegistry& Registry();

template <class T> void EraseValue(std::vector<T*>& v, const T* value) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == value) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

} // namespace engine
