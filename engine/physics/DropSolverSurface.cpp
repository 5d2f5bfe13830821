// The drop solver's surface flow: after a step, drops at the free surface of a pile are pushed down the
// surface's slope, so the pile runs level as a liquid does instead of holding the slope its discs
// locked into. It runs on the caller's thread, over the step's touching pairs in their order and the
// surface drops sorted by cell, so the result does not depend on the number of threads.
#include <algorithm>
#include <cmath>

#include "DropSolver.h"

namespace engine::physics2d {

namespace {
// A touching neighbour whose direction is this far up (the cosine with the gravity's up) covers a drop;
// one this far down holds it up.
constexpr float kCovers = 0.5f;
constexpr float kHolds = 0.3f;
constexpr uint8_t kCovered = 1, kHeld = 2, kDense = 4;
// How well the surface drops around one must lie along their line for it to be pushed: the share of
// their spread in height the line accounts for (r squared). Where a layer one or two drops deep is
// only bumpy, a line through it still has a slope, but it accounts for little: pushed, such a layer
// never comes to rest.
constexpr float kAlongLine = 0.3f;
// A drop touching a wall is not pushed into it (the cosine between the push and the wall's way): the
// wall would only push it back, and the pair would shiver for ever.
constexpr float kIntoWall = 0.3f;
} // namespace

void DropSolver::FlowSurface(float dt, b2Vec2 gravity) {
    const int n = static_cast<int>(x.size());
    const float g = gravity.Length();
    if (!(surfaceFlow > 0.0f) || n < 3 || !(g > 0.0f) || !(dt > 0.0f)) return;
    const b2Vec2 up = (-1.0f / g) * gravity;
    const b2Vec2 along(up.y, -up.x);
    const auto at = [](int i) { return static_cast<std::size_t>(i); };

    // The surface: drops that nothing touches from above and something holds up, and that are less
    // dense than the liquid at rest. In the liquid kept at its density, the drops above a drop inside
    // it may stand just beyond touching: without the density's word it would count as surface, be
    // pushed, and be pushed back by the density, step after step.
    flowSides_.assign(at(n), 0);
    if (kernelScale > 0.0f && density_.size() == at(n))
        for (int k = 0; k < n; ++k)
            if (density_[at(k)] >= restDensity_) flowSides_[at(order_[at(k)])] = kDense;
    for (const DropTouch& t : dropTouches) {
        const float rise = b2Dot(t.normal, up); // from a toward b
        if (rise > kCovers) flowSides_[at(t.a)] |= kCovered;
        if (rise < -kCovers) flowSides_[at(t.b)] |= kCovered;
        if (rise > kHolds) flowSides_[at(t.b)] |= kHeld;
        if (rise < -kHolds) flowSides_[at(t.a)] |= kHeld;
    }
    // The way to the walls each drop touches.
    flowWalls_.assign(at(n), b2Vec2_zero);
    for (const DropTouch& t : obstacleTouches)
        flowWalls_[at(t.a)] += t.normal;
    flowSurface_.clear();
    for (int i = 0; i < n; ++i)
        if (flowSides_[at(i)] == kHeld) flowSurface_.push_back(i);
    const int count = static_cast<int>(flowSurface_.size());
    if (count < 3) return;

    // The surface drops on a grid of cells as wide as the reach of the fit, sorted by cell: each one's
    // place along the surface (u) and height (h).
    const float reach = surfaceReach * 2.0f * rmax_;
    b2Vec2 lo = x[at(flowSurface_[0])], hi = lo;
    for (int i : flowSurface_) {
        lo = b2Min(lo, x[at(i)]);
        hi = b2Max(hi, x[at(i)]);
    }
    int gx = 1, gy = 1;
    const float cell = FitGrid(lo, hi, std::max(reach, 1e-3f), 4.0 * count + 1024.0, gx, gy);
    flowCell_.resize(at(count));
    flowStart_.assign(static_cast<std::size_t>(gx) * gy + 1, 0);
    for (int k = 0; k < count; ++k) {
        const b2Vec2 p = x[at(flowSurface_[at(k)])];
        const int cx = std::clamp(static_cast<int>((p.x - lo.x) / cell), 0, gx - 1);
        const int cy = std::clamp(static_cast<int>((p.y - lo.y) / cell), 0, gy - 1);
        flowCell_[at(k)] = cy * gx + cx;
        ++flowStart_[at(cy * gx + cx + 1)];
    }
    for (std::size_t c = 1; c < flowStart_.size(); ++c)
        flowStart_[c] += flowStart_[c - 1];
    flowFill_.assign(flowStart_.begin(), flowStart_.end() - 1);
    flowOrder_.resize(at(count));
    flowU_.resize(at(count));
    flowH_.resize(at(count));
    for (int k = 0; k < count; ++k) {
        const int m = flowFill_[at(flowCell_[at(k)])]++;
        const int i = flowSurface_[at(k)];
        flowOrder_[at(m)] = i;
        flowU_[at(m)] = b2Dot(x[at(i)], along);
        flowH_[at(m)] = b2Dot(x[at(i)], up);
    }

    // Each surface drop: the slope of the line through the surface drops around it, and its push.
    for (int c = 0; c < gx * gy; ++c) {
        const int cx = c % gx, cy = c / gx;
        for (int k = flowStart_[at(c)]; k < flowStart_[at(c + 1)]; ++k) {
            const int i = flowOrder_[at(k)];
            if (!(invMass[at(i)] > 0.0f)) continue;
            const float u0 = flowU_[at(k)], h0 = flowH_[at(k)];
            float su = 0.0f, sh = 0.0f, suu = 0.0f, suh = 0.0f, shh = 0.0f;
            int near = 0;
            for (int b = std::max(0, cy - 1); b <= std::min(gy - 1, cy + 1); ++b)
                for (int a = std::max(0, cx - 1); a <= std::min(gx - 1, cx + 1); ++a) {
                    const int other = b * gx + a;
                    for (int m = flowStart_[at(other)]; m < flowStart_[at(other + 1)]; ++m) {
                        const float du = flowU_[at(m)] - u0, dh = flowH_[at(m)] - h0;
                        if (du * du + dh * dh > reach * reach) continue;
                        su += du;
                        sh += dh;
                        suu += du * du;
                        suh += du * dh;
                        shh += dh * dh;
                        ++near;
                    }
                }
            if (near < 3) continue;
            const float spread = near * suu - su * su, rise = near * suh - su * sh;
            const float heights = near * shh - sh * sh;
            if (!(spread > 1e-6f) || !(rise * rise > kAlongLine * spread * heights)) continue;
            const float slope = rise / spread; // height gained along `along`
            const float excess = std::fabs(slope) - surfaceSlope;
            if (!(excess > 0.0f)) continue;
            const b2Vec2 downhill = slope > 0.0f ? -along : along;
            if (b2Dot(flowWalls_[at(i)], downhill) > kIntoWall) continue;
            const float push = std::min(surfaceFlow * excess, surfaceFlowMax) * g * gravityScale[at(i)] * dt;
            v[at(i)] += push * downhill;
        }
    }
}

} // namespace engine::physics2d
