#pragma once
// The layout rectangle of a UI element, relative to its parent's rectangle.
//
// The anchors (normalised points of the parent's rect) give a reference area; sizeDelta is how much
// larger the element is than that area; anchoredPosition places the element's pivot relative to the
// anchors' reference point (the anchors blended by the pivot). The element's rect is centred on its
// pivot. Positions are in canvas units (1080 x 1920 on the reference screen, y up).
//
// The object's Transform stays in step: its local position is the pivot's place in the parent's rect
// (relative to the parent's pivot), so moving the Transform moves the anchored position and back.
// Rotation and scale come from the Transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 p);
    // Corners relative to the anchors: offsetMin = lower left, offsetMax = upper right.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);
    // Sets anchors, offsets to fill the parent.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const;
    // The parent's rect (the canvas's for a canvas's direct children).
    Rect parentRect() const;
    // The pivot's place in the parent's local space.
    Vector2 localPivotPosition() const;

    // The root canvas above (or on) this object.
    Canvas* canvas() const;
    // Corners in canvas space (origin at the canvas centre): lower left, upper left, upper right, lower
    // right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Axis-aligned box around the element on screen (pixels, origin bottom left).
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The screen point in this element's local space (origin at the pivot). False without a canvas.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;

    // The rect and pivot place for a given parent rect (what rect() and localPivotPosition() compute).
    void Layout(const Rect& parentRect, Rect& rect, Vector2& pivotPosition) const;

    // Writes the layout into the Transform (taking any move of the Transform into the anchored position
    // first). The UI calls it before it draws and handles events.
    void SyncTransform();
    // The same, for a caller that has already worked out localPivotPosition() (after any move of the
    // Transform was taken in).
    void SyncTransformTo(Vector2 pivotPosition);

private:
    void PullTransform() const;
    Vector3 anchored_{};
    mutable Vector2 written_{};
    mutable bool hasWritten_ = false;
};

} // namespace engine
