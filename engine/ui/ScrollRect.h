#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this object's rect when unset) along the
// allowed axes. Clamped keeps the content covering the view; Elastic lets it stretch past and springs
// back; inertia keeps it gliding after release. onValueChanged gets the normalised position (0..1 per
// axis, 0 = left/bottom) once per frame in which the content moved.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public DragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // View and content boxes in the view's local space.
    bool Bounds(Rect& view, Rect& contentBox) const;
    // How far the content must move (per axis) to stay within the limits after moving by `delta`.
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

} // namespace engine
