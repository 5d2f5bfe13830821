#pragma once
// Tween shortcuts for UI elements. Layout tweens target the element's Transform (so Tweens::Kill on the
// transform stops them); colour and fill tweens target the graphic, and group fades the group.
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

class UITweens {
public:
    static TweenHandle AnchorPos(RectTransform* rt, Vector2 end, float duration);
    static TweenHandle AnchorPos3D(RectTransform* rt, Vector3 end, float duration);
    static TweenHandle AnchorPosX(RectTransform* rt, float end, float duration);
    static TweenHandle AnchorPosY(RectTransform* rt, float end, float duration);
    static TweenHandle SizeDelta(RectTransform* rt, Vector2 end, float duration);
    static TweenHandle Color(Graphic* g, engine::Color end, float duration);
    static TweenHandle Fade(Graphic* g, float alpha, float duration);
    static TweenHandle FillAmount(Image* image, float end, float duration);
    static TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
};

} // namespace engine
