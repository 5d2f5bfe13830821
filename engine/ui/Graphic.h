#pragma once
// A drawn UI element (image, text). Its colour is multiplied by the tint of a selectable that uses it and
// by the alpha of the canvas groups above it. raycastTarget: whether it can receive presses.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"

namespace engine {

class RectTransform;

struct UIDrawContext {
    SDL_Renderer* sdl = nullptr;
    PixelAffine toPixels; // the element's local space to target pixels
    Rect rect;            // the element's local rect
    float alpha = 1.0f;   // from canvas groups
    float pixelsPerUnit = 1.0f;
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Set by the selectable whose target graphic this is.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // Colour to draw with.
    Color DrawColor(float groupAlpha) const {
        Color c = color * tint_;
        c.a *= groupAlpha;
        return c;
    }

    virtual void DrawGraphic(const UIDrawContext& ctx) = 0;
    // Whether a press at this local point hits (inside the rect already checked).
    virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }

private:
    Color tint_ = Color::white();
};

} // namespace engine
