#pragma once
// The root of a UI tree, drawn over every camera (screen-space overlay). Canvas units are scaled to the
// screen so that the reference resolution (1080 x 1920 portrait) fits: on a screen of the reference's
// aspect the canvas is exactly the reference size; otherwise it grows in the free direction.
// Canvases draw in sortingOrder (higher on top); elements within one in hierarchy order.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas)
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder = 0;
    Vector2 referenceResolution{1080.0f, 1920.0f};

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Canvas size in canvas units.
    Vector2 size() const;
    // The canvas rect, centred on the origin.
    Rect rect() const;
    // Canvas point (origin at the centre, y up) to screen point (pixels, origin bottom left) and back.
    Vector2 CanvasToScreen(Vector2 p) const;
    Vector2 ScreenToCanvas(Vector2 s) const;

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& all();
};

} // namespace engine
