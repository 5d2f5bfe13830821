/*
 * Keeps the list of enabled canvases and converts between canvas units and screen pixels. Size,
 * rect and both conversions rest on scaleFactor, which is worked out from the current screen size
 * at each call, so a resized screen needs no update step.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}
void Remove(Canvas* c) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
} // namespace

// List membership is not copied; the copy joins through its own OnEnable.
Canvas::Canvas(const Canvas& o)
    : Behaviour(o), sortingOrder(o.sortingOrder), referenceResolution(o.referenceResolution) {}

Canvas::~Canvas() {
    // Leaves no dangling pointer in the list, even if OnDisable did not run first.
    Remove(this);
}

void Canvas::OnEnable() {
    auto& l = List();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Canvas::OnDisable() {
    Remove(this);
}

const std::vector<Canvas*>& Canvas::all() {
    return List();
}

float Canvas::scaleFactor() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // The smaller ratio lets the whole reference fit: 1080 x 1920 on a 1080 x 2400 screen gives
    // min(1, 1.25) = 1, and size() is then 1080 x 2400.
    float s = std::min(sw / referenceResolution.x, sh / referenceResolution.y);
    // Never 0, since the other methods divide by it.
    return s > 0 ? s : 1.0f;
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

Rect Canvas::rect() const {
    Vector2 sz = size();
    return {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    float s = scaleFactor();
    return {Screen::width() * 0.5f + p.x * s, Screen::height() * 0.5f + p.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 sp) const {
    float s = scaleFactor();
    return {(sp.x - Screen::width() * 0.5f) / s, (sp.y - Screen::height() * 0.5f) / s};
}

} // namespace engine
