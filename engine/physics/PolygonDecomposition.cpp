/*
 * Turns a point outline into convex counter-clockwise pieces that respect a vertex limit.
 * DecomposePolygon drives it: the points are thinned out, a crossing outline is swapped for its
 * hull, the winding is made counter-clockwise, and corners are cut off as triangles that are then
 * joined again while the result stays convex. Triangles and merged pieces are lists of indices
 * into that one thinned point list and become coordinates only at the end. The order matters,
 * because the triangle step reads a positive Cross as a convex corner, which holds only once the
 * winding is fixed.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::physics2d {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the direction
// o to a, zero when all three are in line. For (0,0), (1,0), (0,1) it gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Size of the outline, for tolerances that scale with it.
float Extent(std::span<const Vector2> pts) {
    if (pts.empty()) return 0.0f;
    Vector2 mn = pts[0], mx = pts[0];
    for (Vector2 p : pts) {
        mn = Vector2::Min(mn, p);
        mx = Vector2::Max(mx, p);
    }
    return std::max(mx.x - mn.x, mx.y - mn.y);
}

// Drops repeated points and points on the line through their neighbours.
std::vector<Vector2> Clean(std::span<const Vector2> in, float eps) {
    std::vector<Vector2> pts;
    // The gap is measured from the last point kept, not the last point read, so a run of tiny
    // steps cannot slip through one by one.
    for (Vector2 p : in)
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > eps * eps) pts.push_back(p);
    // The outline is closed, so a last point that repeats the first one would form an edge without
    // length.
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= eps * eps)
        pts.pop_back();
    // Each removal gives the two neighbours a new line to lie on, so the scan starts again after
    // every erase and ends when a full pass removes nothing or fewer than 3 points remain.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            float len = (c - a).magnitude();
            // Distance of b from the line a-c, compared with the tolerance.
            if (len <= eps || std::fabs(Cross(a, b, c)) <= eps * len) {
                // Only a true spike (b beyond a-c) or a point on the segment is removed.
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return pts;
}

// Touching counts as crossing. The first test finds a proper crossing, where each segment has its
// ends strictly on opposite sides of the other.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSeg = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    // A zero means the end lies on the other segment's endless line; the bounding box check then
    // tells whether it is within the segment itself.
    if (d1 == 0 && onSeg(c, d, a)) return true;
    if (d2 == 0 && onSeg(c, d, b)) return true;
    if (d3 == 0 && onSeg(a, b, c)) return true;
    if (d4 == 0 && onSeg(a, b, d)) return true;
    return false;
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so a vertex that
// touches a candidate ear blocks it.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into triangles (indices).
std::vector<std::vector<int>> Triangulate(const std::vector<Vector2>& pts) {
    std::vector<std::vector<int>> tris;
    std::vector<int> idx(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i)
        idx[i] = static_cast<int>(i);
    // A round either removes one corner or leaves the loop, so n points need at most n - 3 rounds
    // and the guard is only an upper bound.
    int guard = static_cast<int>(pts.size() * pts.size()) + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(a, b, c) <= 0) continue; // reflex or flat corner
            bool blocked = false;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (PointInTriangle(pts[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // numerically stuck: give up on the rest
    }
    // The last three corners form a triangle of their own, kept only if it has positive area.
    if (idx.size() == 3 && Cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > 0) tris.push_back(idx);
    return tris;
}

// Looks at the turn at every corner; a straight one (zero) passes, so merging may leave a vertex
// in the middle of a side.
bool IsConvex(const std::vector<int>& poly, const std::vector<Vector2>& pts) {
    std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = pts[poly[i]], b = pts[poly[(i + 1) % n]], c = pts[poly[(i + 2) % n]];
        if (Cross(a, b, c) < 0) return false;
    }
    return true;
}

// Merges neighbouring pieces across shared edges while the result stays convex and small enough.
void Merge(std::vector<std::vector<int>>& polys, const std::vector<Vector2>& pts, int maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t p = 0; p < polys.size() && !merged; ++p) {
            for (std::size_t q = p + 1; q < polys.size() && !merged; ++q) {
                const auto& A = polys[p];
                const auto& B = polys[q];
                // The two ends of the shared edge are in both pieces but counted once: two
                // triangles give 3 + 3 - 2 = 4 vertices.
                if (static_cast<int>(A.size() + B.size()) - 2 > maxVertices) continue;
                // Find an edge a->b in A that appears as b->a in B.
                for (std::size_t i = 0; i < A.size() && !merged; ++i) {
                    int a = A[i], b = A[(i + 1) % A.size()];
                    for (std::size_t j = 0; j < B.size(); ++j) {
                        if (B[j] != b || B[(j + 1) % B.size()] != a) continue;
                        // Walk A from b around to a, then B from a (exclusive) to b (exclusive).
                        std::vector<int> out;
                        // With A = 0,1,2 and B = 0,2,3 the shared edge is 2->0: A contributes
                        // 0,1,2 and B adds 3, giving 0,1,2,3.
                        for (std::size_t k = 0; k < A.size(); ++k)
                            out.push_back(A[(i + 1 + k) % A.size()]);
                        for (std::size_t k = 2; k < B.size(); ++k)
                            out.push_back(B[(j + k) % B.size()]);
                        if (IsConvex(out, pts)) {
                            polys[p] = std::move(out);
                            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(q));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

} // namespace

float SignedArea(std::span<const Vector2> pts) {
    // Summed in double because large products of nearly equal size cancel when the outline lies
    // far from the origin.
    double a = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

bool IsSimple(std::span<const Vector2> pts) {
    std::size_t n = pts.size();
    // In a triangle every pair of edges shares a corner, so there is nothing to compare.
    if (n < 4) return true;
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i || (j + 1) % n == i || (i + 1) % n == j) continue; // adjacent edges share a point
            if (SegmentsCross(a, b, pts[j], pts[(j + 1) % n])) return false;
        }
    }
    return true;
}

std::vector<Vector2> ConvexHull(std::span<const Vector2> in) {
    std::vector<Vector2> p(in.begin(), in.end());
    // The hull is built in two sweeps over the sorted points, the lower side from left to right
    // and then the upper side back.
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // t keeps the second sweep from popping points of the finished lower side.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    // The second sweep ends on the starting point again, so that repeat is cut off. Points all on
    // one line leave just 2 here.
    h.resize(k - 1);
    return h;
}

PolygonProblem DecomposePolygon(std::span<const Vector2> input, int maxVertices,
                                std::vector<std::vector<Vector2>>& pieces) {
    pieces.clear();
    maxVertices = std::max(3, maxVertices);
    float extent = Extent(input);
    // The tolerance grows with the outline: an extent of 10 gives 1e-5. The floor keeps it above
    // zero when all points coincide.
    float eps = std::max(extent * 1e-6f, 1e-9f);
    std::vector<Vector2> pts = Clean(input, eps);
    if (input.size() < 3) return PolygonProblem::TooFewPoints;
    if (pts.size() < 3) return PolygonProblem::Degenerate;

    PolygonProblem problem = PolygonProblem::None;
    // A crossed outline (a bow tie) can have no signed area at all, so test crossing first.
    if (!IsSimple(pts)) {
        problem = PolygonProblem::SelfIntersecting;
        pts = ConvexHull(pts);
        if (pts.size() < 3) return PolygonProblem::Degenerate;
    }
    float area = SignedArea(pts);
    if (std::fabs(area) <= eps * extent) return PolygonProblem::Degenerate;
    // Triangulate accepts only corners with a positive Cross, so a clockwise outline would yield
    // no triangles.
    if (area < 0) std::reverse(pts.begin(), pts.end());

    std::vector<std::vector<int>> polys = Triangulate(pts);
    Merge(polys, pts, maxVertices);
    for (const auto& poly : polys) {
        std::vector<Vector2> piece;
        piece.reserve(poly.size());
        for (int i : poly)
            piece.push_back(pts[i]);
        pieces.push_back(std::move(piece));
    }
    if (pieces.empty()) return PolygonProblem::Degenerate;
    return problem;
}

} // namespace engine::physics2d
