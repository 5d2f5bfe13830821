/*
 * Moves a content element behind a view by dragging, gliding and springing back. OnBeginDrag
 * stores the starting points, OnDrag places the content relative to them, and LateUpdate measures
 * the drag speed and, once the drag has ended, applies inertia or the return to the edge. Bounds
 * measures view and content in the view's local space; Offset derives from it the correction that
 * closes a gap at an edge, and the normalized positions use the same boxes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows with the overshoot but stays below the view size: in a view of 100, an
    // overshoot of 20 gives about 9.9 and one of 100 about 35.5.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           Mathf::Sign(overStretching);
}
} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& box) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    view = v->rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // The corners arrive in canvas space; taking the box of all four in view space also covers
    // rotated content.
    PixelAffine toView = ui::Inverse(ui::CanvasAffine(v->gameObject()));
    Vector2 mn = toView.Apply(corners[0]), mx = mn;
    for (auto& k : corners) {
        Vector2 p = toView.Apply(k);
        mn = Vector2::Min(mn, p);
        mx = Vector2::Max(mx, p);
    }
    // Content smaller than the view counts as view-sized around its pivot, as scroll views behave.
    Vector2 size = mx - mn, pos = mn + size * 0.5f;
    Vector2 excess = view.size() - size;
    if (excess.x > 0) {
        // Keeps the edge at the pivot in place: content 40 wide with pivot 0 in a view of 100 has
        // its centre moved by 30, so the left edge stays and the box grows to the right.
        pos.x -= excess.x * (c->pivot.x - 0.5f);
        size.x = view.width;
    }
    if (excess.y > 0) {
        pos.y -= excess.y * (c->pivot.y - 0.5f);
        size.y = view.height;
    }
    box = {pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y};
    return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, box;
    if (!Bounds(view, box)) return offset;
    if (horizontal) {
        // With a view from 0 to 100 and content from 0 to 300, a delta of 20 opens a gap on the
        // left and gives -20. The tolerance of 0.001 keeps rounding from counting as a gap. Bounds
        // makes the box at least view-sized, so beyond rounding only one side can have a gap.
        float mn = box.x + delta.x, mx = box.xMax() + delta.x;
        float maxOffset = view.xMax() - mx, minOffset = view.x - mn;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float mn = box.y + delta.y, mx = box.yMax() + delta.y;
        float maxOffset = view.yMax() - mx, minOffset = view.y - mn;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->setAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, box;
    if (!Bounds(view, box)) return {};
    auto axis = [](float viewMin, float viewSize, float boxMin, float boxSize) {
        // Content that fits has no range to divide by, so the answer is just 0 or 1.
        if (boxSize <= viewSize + 0.001f) return viewMin > boxMin ? 1.0f : 0.0f;
        // A view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25.
        return (viewMin - boxMin) / (boxSize - viewSize);
    };
    return {axis(view.x, view.width, box.x, box.width), axis(view.y, view.height, box.y, box.height)};
}

void ScrollRect::setNormalizedPosition(Vector2 n) {
    setHorizontalNormalizedPosition(n.x);
    setVerticalNormalizedPosition(n.y);
}

void ScrollRect::setHorizontalNormalizedPosition(float v) {
    Rect view, box;
    RectTransform* c = content.get();
    if (!Bounds(view, box) || !c) return;
    float hidden = box.width - view.width;
    // The inverse of normalizedPosition: with 200 hidden, 0.25 puts the content's left edge 50
    // before the view's. Values outside 0 to 1 are not clamped.
    float wantMin = view.x - v * hidden;
    Vector2 p = c->anchoredPosition();
    p.x += wantMin - box.x;
    c->setAnchoredPosition(p);
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    Rect view, box;
    RectTransform* c = content.get();
    if (!Bounds(view, box) || !c) return;
    float hidden = box.height - view.height;
    // 0 shows the bottom of the content and 1 its top, as y goes up.
    float wantMin = view.y - v * hidden;
    Vector2 p = c->anchoredPosition();
    p.y += wantMin - box.y;
    c->setAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* v = View();
    if (!v || !content || e.button != PointerButton::Left || !isActiveAndEnabled()) return;
    // From where the press began, so the content keeps to the finger once the drag threshold is passed.
    if (!v->ScreenPointToLocal(e.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* v = View();
    if (!dragging_ || !v || !content) return;
    Vector2 local;
    if (!v->ScreenPointToLocal(e.position, local)) return;
    // Measured from the start of the drag instead of summed per event, so travel lost at an edge
    // does not shift the content against the finger.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    Vector2 offset = Offset(pos - content->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = v->rect();
        // The offset has put the content on the edge; this gives back part of the overshoot, so a
        // finger 20 past the edge of a view of 100 pulls it about 9.9.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 pos = c->anchoredPosition();
    if (!dragging_ && dt > 0) {
        Vector2 offset = Offset({});
        if (offset != Vector2{} || velocity_ != Vector2{}) {
            for (int axis = 0; axis < 2; ++axis) {
                float& p = axis == 0 ? pos.x : pos.y;
                float& vel = axis == 0 ? velocity_.x : velocity_.y;
                float off = axis == 0 ? offset.x : offset.y;
                if (movementType == MovementType::Elastic && off != 0) {
                    // Spring back over about `elasticity` seconds.
                    float k = 1.0f - std::exp(-dt / std::max(0.01f, elasticity) * 3.0f);
                    // With dt equal to elasticity, k is 1 - e^-3, about 0.95. The offset is
                    // measured anew each frame, so the remaining gap shrinks exponentially.
                    p += off * k;
                    vel = 0;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second: 0.25 halves it
                    // in half a second. Below 1 unit per second the glide stops.
                    vel *= std::pow(decelerationRate, dt);
                    if (std::fabs(vel) < 1) vel = 0;
                    p += vel * dt;
                } else {
                    vel = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Offset measures the content where it is, so the move must be written before the
                // correction is worked out.
                SetContentPosition(pos);
                pos += Offset({});
            }
            SetContentPosition(pos);
            // Read back because SetContentPosition leaves locked axes where they were.
            pos = c->anchoredPosition();
        }
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 v = (pos - prevPosition_) / dt;
        // Smooths the speed: a frame of 0.02 s counts for 20%, one of 0.1 s or more replaces it.
        // This also runs while the finger rests, so holding still lets the speed fade before
        // release.
        velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_ || pos != prevPosition_) {
        // The first run only records the position. Later changes are reported whoever made them; a
        // move made by a listener shows up in the next LateUpdate.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = pos;
        hasPrev_ = true;
    }
}

} // namespace engine
