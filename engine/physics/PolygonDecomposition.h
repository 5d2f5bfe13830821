#pragma once
// Polygon helpers for the polygon collider: validity checks and convex decomposition.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine::physics2d {

enum class PolygonProblem {
    None,
    TooFewPoints,    // fewer than 3 distinct points
    Degenerate,      // no area (all points on one line)
    SelfIntersecting // the outline crosses itself; the pieces cover its convex hull instead
};

// Twice the signed area would overflow nothing here; positive for counter-clockwise outlines.
float SignedArea(std::span<const Vector2> points);
// True when no two non-adjacent edges of the closed outline meet.
bool IsSimple(std::span<const Vector2> points);
// Counter-clockwise hull, collinear points dropped.
std::vector<Vector2> ConvexHull(std::span<const Vector2> points);

// Splits the closed outline into convex counter-clockwise pieces of at most maxVertices vertices
// (ear clipping, then merging neighbours while they stay convex). Duplicate and collinear points are
// dropped first. Returns what was wrong with the input; pieces is empty for TooFewPoints and Degenerate.
PolygonProblem DecomposePolygon(std::span<const Vector2> points, int maxVertices,
                                std::vector<std::vector<Vector2>>& pieces);

} // namespace engine::physics2d
