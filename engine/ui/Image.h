#pragma once
// A sprite (or, without one, a solid rectangle of its colour) filling the element's rect. Filled images
// show part of themselves by fillAmount: horizontally, vertically, or as a radial wipe (loading bars,
// timers).
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom left,
    // 1 top left, 2 top right, 3 bottom right; Radial180 0 bottom, 1 left, 2 top, 3 right;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple; // Sliced and Tiled draw as Simple
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    void DrawGraphic(const UIDrawContext& ctx) override;
    // The drawn area in local space (the rect, fitted to the sprite with preserveAspect).
    Rect drawRect(const Rect& rect) const;

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
