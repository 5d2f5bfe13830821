/*
 * Turns the recent path of a moving object into a ribbon of triangles. PrepareFrame expires old
 * points at the front of the queue, refreshes the head and appends new points at the back; bounds
 * and Draw then read that state. The head is kept apart from the stored points so that the ribbon
 * reaches the object between two drops.
 */
#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace engine {

void TrailRenderer::Clear() {
    points_.clear();
    hasHead_ = false;
    // Without a last dropped point, the next emitting frame stores one at once, however little the
    // object has moved.
    hasLastAdded_ = false;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::AddPosition(Vector3 p) {
    // Stamping with the current time keeps the queue in age order, which expiry from the front
    // relies on. lastAdded_ stays as it was, so points added here do not shift the spacing of
    // dropped ones.
    points_.push_back({p, Time::timeAsDouble()});
}

void TrailRenderer::PrepareFrame() {
    double now = Time::timeAsDouble();
    while (!points_.empty() && now - points_.front().time > time)
        points_.pop_front();
    if (!emitting) {
        // Stored points stay and go on ageing, so the ribbon fades out from where emission
        // stopped.
        hasHead_ = false;
        return;
    }
    Vector3 p = transform()->position();
    head_ = p;
    hasHead_ = true;
    // A point is dropped each time the object has moved far enough from the last one dropped, so a
    // trail standing still shrinks away.
    if (!hasLastAdded_ || Vector3::Distance(lastAdded_, p) >= minVertexDistance) {
        points_.push_back({p, now});
        lastAdded_ = p;
        hasLastAdded_ = true;
    }
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty() && !hasHead_) return {transform()->position(), {}};
    // The box starts from a real point, since starting from zero would stretch it to the origin.
    Vector3 mn = hasHead_ ? head_ : points_.front().position, mx = mn;
    for (const auto& pt : points_) {
        mn = {std::min(mn.x, pt.position.x), std::min(mn.y, pt.position.y), std::min(mn.z, pt.position.z)};
        mx = {std::max(mx.x, pt.position.x), std::max(mx.y, pt.position.y), std::max(mx.z, pt.position.z)};
    }
    float r = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier) * 0.5f;
    return Bounds::FromMinMax(mn - Vector3{r, r, 0}, mx + Vector3{r, r, 0});
}

void TrailRenderer::Draw(const DrawContext& ctx) {
    // Fewer than two points draw nothing (most drops' trails while they rest).
    if (!ctx.sdl || time <= 0 || points_.size() + (hasHead_ ? 1 : 0) < 2) return;
    // Newest first: the head, then the stored points from the newest.
    std::vector<std::pair<Vector2, float>> pts; // pixel position, age fraction
    double now = Time::timeAsDouble();
    if (hasHead_) pts.push_back({ctx.WorldToPixel(head_), 0.0f});
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        Vector2 p = ctx.WorldToPixel(it->position);
        // Points under half a pixel from the last kept one are skipped (0.25 is the square of
        // 0.5), as they would give no usable direction.
        if (!pts.empty() && (pts.back().first - p).sqrMagnitude() < 0.25f) continue;
        pts.push_back({p, static_cast<float>(Mathf::Clamp01(static_cast<float>((now - it->time) / time)))});
    }
    // Skipping may have left a single point, and the direction below needs a neighbour.
    if (pts.size() < 2) return;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(pts.size() * 2);
    idx.reserve(pts.size() * 6);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector2 dir =
            (i + 1 < pts.size() ? pts[i + 1].first - pts[i].first : pts[i].first - pts[i - 1].first);
        if (i > 0 && i + 1 < pts.size()) dir = pts[i + 1].first - pts[i - 1].first;
        dir = dir.normalized();
        Vector2 n{-dir.y, dir.x};
        float t = pts[i].second;
        float halfPx =
            Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier * ctx.pixelsPerUnit * 0.5f;
        SDL_Color c = draw::ToSDL(Color::Lerp(startColor, endColor, t));
        Vector2 a = pts[i].first + n * halfPx, b = pts[i].first - n * halfPx;
        verts.push_back({{a.x, a.y}, c, {0, 0}});
        verts.push_back({{b.x, b.y}, c, {0, 0}});
        if (i > 0) {
            // Each point adds two vertices, and each pair after the first closes a quad: for i =
            // 1, k is 2 and the triangles are 0, 1, 2 and 2, 1, 3.
            int k = static_cast<int>(i * 2);
            idx.insert(idx.end(), {k - 2, k - 1, k, k, k - 1, k + 1});
        }
    }
    SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    draw::Triangles(ctx.sdl, nullptr, verts, idx);
}

} // namespace engine
