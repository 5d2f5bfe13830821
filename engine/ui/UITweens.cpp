/*
 * Builds tweens that animate UI elements towards an end value over a duration. Each shortcut hands
 * the tween engine a getter and a setter for one property, then tags the tween with a target so it
 * can be found and killed through that object. The callbacks hold the bare element pointer, so an
 * element must outlive its running tweens, and null is not accepted.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenHandle UITweens::AnchorPos(RectTransform* rt, Vector2 end, float duration) {
    return Tweens::To<Vector2>([rt] { return rt->anchoredPosition(); },
                               [rt](const Vector2& v) { rt->setAnchoredPosition(v); }, end, duration)
        .SetTarget(rt->transform());
}

TweenHandle UITweens::AnchorPos3D(RectTransform* rt, Vector3 end, float duration) {
    return Tweens::To<Vector3>([rt] { return rt->anchoredPosition3D(); },
                               [rt](const Vector3& v) { rt->setAnchoredPosition3D(v); }, end, duration)
        .SetTarget(rt->transform());
}

TweenHandle UITweens::AnchorPosX(RectTransform* rt, float end, float duration) {
    return Tweens::To<float>([rt] { return rt->anchoredPosition().x; },
                             [rt](const float& v) {
                                 // Reads y afresh on every step instead of capturing it once, so
                                 // an AnchorPosY tween can run on the same element: x heading for
                                 // 100 and y heading for 50 both arrive.
                                 rt->setAnchoredPosition({v, rt->anchoredPosition().y});
                             },
                             end, duration)
        .SetTarget(rt->transform());
}

TweenHandle UITweens::AnchorPosY(RectTransform* rt, float end, float duration) {
    return Tweens::To<float>([rt] { return rt->anchoredPosition().y; },
                             [rt](const float& v) {
                                 // Mirrors AnchorPosX: the current x is written back unchanged,
                                 // which keeps a simultaneous x tween intact.
                                 rt->setAnchoredPosition({rt->anchoredPosition().x, v});
                             },
                             end, duration)
        .SetTarget(rt->transform());
}

TweenHandle UITweens::SizeDelta(RectTransform* rt, Vector2 end, float duration) {
    return Tweens::To<Vector2>([rt] { return rt->sizeDelta; }, [rt](const Vector2& v) { rt->sizeDelta = v; },
                               end, duration)
        .SetTarget(rt->transform());
}

TweenHandle UITweens::Color(Graphic* g, engine::Color end, float duration) {
    // Writes all four channels on each step, alpha included, so it competes with a Fade running on
    // the same graphic.
    return Tweens::To<engine::Color>([g] { return g->color; }, [g](const engine::Color& c) { g->color = c; },
                                     end, duration)
        .SetTarget(g);
}

TweenHandle UITweens::Fade(Graphic* g, float alpha, float duration) {
    // Touches only the alpha channel, so red, green and blue keep whatever other code sets
    // meanwhile.
    return Tweens::To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha,
                             duration)
        .SetTarget(g);
}

TweenHandle UITweens::FillAmount(Image* image, float end, float duration) {
    return Tweens::To<float>([image] { return image->fillAmount(); },
                             [image](const float& v) { image->setFillAmount(v); }, end, duration)
        .SetTarget(image);
}

TweenHandle UITweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Tweens::To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
                             alpha, duration)
        .SetTarget(group);
}

} // namespace engine
