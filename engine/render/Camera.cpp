/*
 * Lists enabled cameras in a shared registry and converts points between world, viewport and
 * screen space for an orthographic view. Viewport space is the meeting point: the world-to-screen
 * conversions chain through it in both directions, and rays and the visible world area start from
 * ViewportToWorldPoint. Pixel sizes derive from targetSize through pixelRect, and so does the
 * aspect unless one was set, so they follow a change of target or screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

// The list is written by hand, so a new field must be added here or copies lose it. Copies share
// the target texture and keep the step ids, which therefore work on the copy too. The registry is
// not touched; OnEnable adds the camera.
Camera::Camera(const Camera& other)
    : Behaviour(other), orthographic(other.orthographic), orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane), farClipPlane(other.farClipPlane), depth(other.depth),
      cullingMask(other.cullingMask), clearFlags(other.clearFlags), backgroundColor(other.backgroundColor),
      rect(other.rect), targetTexture(other.targetTexture),
      forceIntoRenderTexture(other.forceIntoRenderTexture), aspect_(other.aspect_), steps_(other.steps_),
      nextStepId_(other.nextStepId_) {}

// The registry holds plain pointers, so both places that may name this camera are cleared before
// it goes.
Camera::~Camera() {
    EraseValue(Registry().cameras, this);
    if (Registry().current == this) Registry().current = nullptr;
}

void Camera::OnEnable() {
    auto& cams = Registry().cameras;
    // The search keeps a single entry per camera if this runs twice.
    if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}

void Camera::OnDisable() {
    EraseValue(Registry().cameras, this);
}

Vector2Int Camera::targetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return {Screen::width(), Screen::height()};
}

// Clamps the edges, not the size, so a rect that overhangs the target is cut. With x 0.75 and
// width 0.5 on an 800 pixel target, the edges are 600 and 800 and the width is 200.
Rect Camera::pixelRect() const {
    Vector2Int t = targetSize();
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return Rect::MinMax(x0 * t.x, y0 * t.y, x1 * t.x, y1 * t.y);
}

int Camera::pixelWidth() const {
    // Adding a half before the truncating cast rounds to the nearest pixel.
    return static_cast<int>(pixelRect().width + 0.5f);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

// Zero in aspect_ means not set, and a negative value is treated alike. An area without height
// answers 1 to avoid dividing by zero.
float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Moves the point into camera space, then scales -half..half to 0..1. With size 5 and aspect 2,
// halfW is 10, so a point 5 to the right gives (0.5 + 1) * 0.5 = 0.75. z stays the distance along
// the forward axis.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = transform();
    Vector3 c = t->rotation().inverse() * (world - t->position());
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, c.z};
    return {(c.x / halfW + 1.0f) * 0.5f, (c.y / halfH + 1.0f) * 0.5f, c.z};
}

// Reverses WorldToViewportPoint: 0.75 becomes 0.5 * 10 = 5 to the right. The offset is rotated
// before the position is added.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Transform* t = transform();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vector3 c{(vp.x * 2.0f - 1.0f) * halfW, (vp.y * 2.0f - 1.0f) * halfH, vp.z};
    return t->position() + t->rotation() * c;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near clip plane. Orthographic rays are parallel, so they differ in origin
// but share the forward direction.
Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    return Ray(origin, transform()->forward());
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

// A rotated camera can swap its corners, hence the minimum and maximum over all four. A 20 by 10
// view rolled by 90 degrees gives a rect 10 wide and 20 high.
Rect Camera::worldViewRect() const {
    Vector3 corners[4] = {ViewportToWorldPoint({0, 0, 0}), ViewportToWorldPoint({1, 0, 0}),
                          ViewportToWorldPoint({0, 1, 0}), ViewportToWorldPoint({1, 1, 0})};
    Vector2 mn = corners[0], mx = corners[0];
    for (auto& c : corners) {
        mn = Vector2::Min(mn, c);
        mx = Vector2::Max(mx, c);
    }
    return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

// Ids count up and are not reused after a removal, so an old id cannot remove a later step.
int Camera::AddImageStep(ImageStep step) {
    int id = nextStepId_++;
    steps_.emplace_back(id, std::move(step));
    return id;
}

void Camera::RemoveImageStep(int id) {
    steps_.erase(std::remove_if(steps_.begin(), steps_.end(), [&](const auto& s) { return s.first == id; }),
                 steps_.end());
}

bool Camera::hasImageSteps() const {
    if (!steps_.empty()) return true;
    SceneObject* o = gameObject();
    if (!o) return false;
    for (const auto& c : o->components()) {
        // An effect that is not a Behaviour has no enabled flag and counts as active.
        if (c->destroyed() || !dynamic_cast<ImageEffect*>(c.get())) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->enabled()) return true;
    }
    return false;
}

// Takes the first match in registry order. Disabling removes a camera and enabling appends it, so
// one that is switched off and on again goes behind the others.
Camera* Camera::main() {
    for (Camera* c : Registry().cameras)
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// Returns a separate list, so a caller may enable or disable cameras while walking it.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry().cameras)
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}
Camera* Camera::current() {
    return Registry().current;
}

} // namespace engine
