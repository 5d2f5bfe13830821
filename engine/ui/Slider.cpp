/*
 * Keeps a number in step with a fill, a handle and a pointer. A press or drag goes through
 * SetFromPointer, which turns the screen point into a fraction along the track and passes it to
 * setNormalizedValue; like the other setters, that ends in Set, which limits, stores, redraws and
 * notifies. UpdateVisuals goes the other way, from the value to the anchors.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Set(float v, bool notify) {
    // The limits may be given in reverse order, but the clamp needs them sorted.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // Redrawn even without a change, since the direction or the limits may have been edited;
        // listeners are not told.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::setNormalizedValue(float n) {
    // With limits 10 and 20, n = 0.25 gives 12.5, which wholeNumbers then rounds to 13.
    setValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    auto setAxis = [&](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // At n = 0.3 a forward fill spans the anchors 0 to 0.3, a reversed one 0.7 to 1.
        if (reverse)
            setAxis(mn, 1 - n);
        else
            setAxis(mx, n);
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        float p = reverse ? 1 - n : n;
        setAxis(mn, p);
        setAxis(mx, p);
        h->anchorMin = mn;
        h->anchorMax = mx;
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The area the value runs along: the handle's or the fill's parent, else the slider itself.
    RectTransform* area = nullptr;
    for (RectTransform* r : {handleRect.get(), fillRect.get()})
        if (r && r->gameObject()->parent())
            if ((area = r->gameObject()->parent()->GetComponent<RectTransform>())) break;
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocal(screen, local)) return;
    Rect r = area->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = Mathf::Clamp01(t);
    // Undoes the mirroring of UpdateVisuals: a point a fifth of the way from the left gives 0.8
    // for RightToLeft.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) SetFromPointer(e.position);
}

} // namespace engine
