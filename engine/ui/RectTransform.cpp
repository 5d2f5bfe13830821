/*
 * Computes where UI elements lie and converts between element, canvas and screen space. Layout
 * combines the parent's rect, the anchors, the pivot and the anchored position; rect and
 * localPivotPosition call it, climbing through the parents each time because nothing is cached.
 * The ui functions chain the local matrices up to the canvas, and the corner and hit tests build
 * on them. PullTransform takes outside moves of the Transform into the anchored position, and
 * SyncTransformTo writes the layout back; written_ links the two.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace ui {

Canvas* FindCanvas(const SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

// Takes the place from the layout, not from the Transform, so changed anchors count even before
// the next SyncTransform.
PixelAffine LocalAffine(const SceneObject* o) {
    Vector2 pos;
    if (auto* rt = o->GetComponent<RectTransform>())
        pos = rt->localPivotPosition();
    else
        pos = o->transform()->localPosition();
    return LocalAffine(o, pos);
}

PixelAffine LocalAffine(const SceneObject* o, Vector2 pos) {
    const Transform* t = o->transform();
    Quaternion q = t->localRotation();
    Vector3 s = t->localScale();
    // The images of the two scaled axes become the matrix columns. Their z is dropped, so turning
    // an element about x or y only foreshortens it.
    Vector3 xa = q * Vector3{s.x, 0, 0};
    Vector3 ya = q * Vector3{0, s.y, 0};
    return {xa.x, xa.y, ya.x, ya.y, pos.x, pos.y};
}

PixelAffine CanvasAffine(const SceneObject* o) {
    // A canvas is the origin of its own space. An object without a parent also ends the climb, and
    // its own place is not counted.
    if (!o || o->GetComponent<Canvas>() || !o->parent()) return {};
    return CanvasAffine(o->parent()) * LocalAffine(o);
}

PixelAffine Inverse(const PixelAffine& m) {
    float det = m.a * m.d - m.b * m.c;
    // An element scaled to zero has no inverse; the identity stands in and the division by zero is
    // avoided.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}

PixelAffine CanvasToPixels(const Canvas& c) {
    float s = c.scaleFactor();
    // Canvas y goes up from the centre, pixel y down from the top. On a 540 x 960 screen with
    // factor 0.5, canvas point (540, 960) lands on pixel (540, 0).
    return {s, 0, 0, -s, Screen::width() * 0.5f, Screen::height() * 0.5f};
}

} // namespace ui

void RectTransform::PullTransform() const {
    const Transform* t = transform();
    if (!t) return;
    Vector3 lp = t->localPosition();
    auto* self = const_cast<RectTransform*>(this);
    // Only the difference from the last written place is added: written 10, Transform now at 15,
    // anchored 3 gives 8. Updating written_ keeps the same move from counting twice. Before the
    // first write there is nothing to compare with, so x and y are left alone.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) {
        self->anchored_.x += lp.x - written_.x;
        self->anchored_.y += lp.y - written_.y;
        written_ = {lp.x, lp.y};
    }
    self->anchored_.z = lp.z;
}

void RectTransform::SyncTransform() {
    PullTransform();
    SyncTransformTo(localPivotPosition());
}

void RectTransform::SyncTransformTo(Vector2 p) {
    PullTransform();
    Transform* t = transform();
    if (!t) return;
    Vector3 lp = t->localPosition();
    // The first sync always writes, replacing whatever x and y the Transform had; later ones leave
    // an unchanged Transform untouched.
    if (!hasWritten_ || lp.x != p.x || lp.y != p.y) t->setLocalPosition({p.x, p.y, anchored_.z});
    written_ = p;
    hasWritten_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    PullTransform();
    return {anchored_.x, anchored_.y};
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    // Takes in a pending move before overwriting it; otherwise SyncTransform would add that move
    // to the new position.
    PullTransform();
    anchored_.x = p.x;
    anchored_.y = p.y;
    SyncTransform();
}

Vector3 RectTransform::anchoredPosition3D() const {
    PullTransform();
    return anchored_;
}

void RectTransform::setAnchoredPosition3D(Vector3 p) {
    PullTransform();
    anchored_ = p;
    if (Transform* t = transform()) {
        Vector3 lp = t->localPosition();
        // z must reach the Transform before SyncTransform, whose pull reads z back from there and
        // would restore the old one.
        t->setLocalPosition({lp.x, lp.y, p.z});
    }
    SyncTransform();
}

Rect RectTransform::parentRect() const {
    const SceneObject* o = gameObject();
    for (const SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent()) {
        // Parents with neither component are skipped, and a canvas wins over a RectTransform on
        // the same object.
        if (auto* c = p->GetComponent<Canvas>()) return c->rect();
        if (auto* rt = p->GetComponent<RectTransform>()) return rt->rect();
    }
    return {};
}

void RectTransform::Layout(const Rect& P, Rect& r, Vector2& pivotPos) const {
    Vector2 amin{P.x + anchorMin.x * P.width, P.y + anchorMin.y * P.height};
    Vector2 amax{P.x + anchorMax.x * P.width, P.y + anchorMax.y * P.height};
    // With a parent from -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the width is
    // 180, the rect starts at -90 and the reference point is 0.
    Vector2 size = amax - amin + sizeDelta;
    r = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vector2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
    pivotPos = ref + anchoredPosition();
}

Rect RectTransform::rect() const {
    if (auto* c = GetComponent<Canvas>()) return c->rect();
    Rect r;
    Vector2 p;
    Layout(parentRect(), r, p);
    return r;
}

Vector2 RectTransform::localPivotPosition() const {
    if (GetComponent<Canvas>()) return {};
    Rect r;
    Vector2 p;
    Layout(parentRect(), r, p);
    return p;
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta.x * (1 - pivot.x), ap.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMin(Vector2 v) {
    // Moves the lower left corner and keeps the upper right. With sizeDelta 100, pivot 0.5 and
    // position 0, raising the offset from -50 to -30 gives size 80 and position 10, so the other
    // corner stays at 50.
    Vector2 off = v - offsetMin();
    sizeDelta -= off;
    Vector2 ap = anchoredPosition();
    setAnchoredPosition({ap.x + off.x * (1 - pivot.x), ap.y + off.y * (1 - pivot.y)});
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 off = v - offsetMax();
    sizeDelta += off;
    Vector2 ap = anchoredPosition();
    setAnchoredPosition({ap.x + off.x * pivot.x, ap.y + off.y * pivot.y});
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Comes last, because its sync writes the place that follows from the new anchors.
    setAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect P = parentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * P.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * P.height;
}

Canvas* RectTransform::canvas() const {
    return ui::FindCanvas(gameObject());
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    PixelAffine m = ui::CanvasAffine(gameObject());
    Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                    m.Apply({r.xMax(), r.y})};
    for (int i = 0; i < 4; ++i)
        corners[i] = {p[i].x, p[i].y, 0};
}

Rect RectTransform::screenRect() const {
    Canvas* c = canvas();
    if (!c) return {};
    Vector3 w[4];
    GetWorldCorners(w);
    Vector2 mn = c->CanvasToScreen(w[0]), mx = mn;
    for (auto& p : w) {
        Vector2 s = c->CanvasToScreen(p);
        mn = Vector2::Min(mn, s);
        mx = Vector2::Max(mx, s);
    }
    return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Canvas* c = canvas();
    if (!c) return false;
    local = ui::Inverse(ui::CanvasAffine(gameObject())).Apply(c->ScreenToCanvas(screen));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    if (!ScreenPointToLocal(screen, local)) return false;
    // Testing in local space follows rotation and scale, unlike the box from screenRect; the edges
    // count as inside.
    Rect r = rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

} // namespace engine
