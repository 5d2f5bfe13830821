#pragma once
// The UI module: lays out the canvases, draws them over the cameras (an overlay of the renderer) and
// turns pointer input into UI events. Make it once with engine.Module<UISystem>() beside the renderer.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class DragHandler;

class UISystem : public EngineModule, public OverlayPass {
public:
    UISystem();
    ~UISystem() override;
    // After the input module's polling.
    int order() const override { return 100; }
    void OnPollInput() override;
    void DrawOverlay() override;
    int overlayOrder() const override { return 0; }
    bool drawsTwiceSafely() const override { return true; }
    // Draws the elements the last DrawOverlay laid out, without laying them out again (the layout
    // moves the elements' transforms to their rects, which the first drawing did not see yet).
    void DrawOverlayAgain() override;

    static UISystem* Find();

    // One laid-out graphic, in drawing order.
    struct Element {
        Graphic* graphic;
        Canvas* canvas;
        PixelAffine toCanvas; // local to canvas space
        Rect rect;
        float alpha;
        bool blocksRaycasts;
        bool clipped;
        Rect clip; // screen pixels, SDL style (y down)
    };
    // Lays out every enabled canvas (called before drawing and event handling; cheap).
    void Layout();
    const std::vector<Element>& elements() const { return elements_; }
    // Top-most raycast target at a screen point (pixels, origin bottom left); null when none.
    Graphic* Raycast(Vector2 screen);
    // The last known position of a pointer (false when that pointer was never seen).
    bool PointerPosition(int pointerId, Vector2& out) const;

private:
    struct PointerState {
        PointerEventData data;
        DragHandler* drag = nullptr;
        std::shared_ptr<ObjectLife> dragLife;  // the drag handler component
        std::shared_ptr<ObjectLife> pressLife; // the object that got the press
        bool held = false;
    };
    void Process(const PointerSample& s);
    void Release(PointerState& st, Vector2 position);
    std::vector<Element> elements_;
    std::map<int, PointerState> pointers_;
    std::map<int, Vector2> positions_;
    std::vector<PointerSample> samples_;
};

} // namespace engine
