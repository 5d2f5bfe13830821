/*
 * Keeps polygon outlines together with the convex pieces cut from them, and hands the pieces out
 * as shapes. The cutting happens when a path is set, so building shapes only copies the stored
 * pieces. Outlines and pieces are matched by index, and whatever resizes one list must resize the
 * other.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_settings.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() {
    paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    pieces_.resize(1);
    Decompose(0);
}

void PolygonCollider2D::setPathCount(int count) {
    // At least one path remains, even when 0 or a negative count is asked for. Added paths start
    // empty and without pieces, and the paths that are kept need no new cutting.
    if (count < 1) count = 1;
    if (count == pathCount()) return;
    paths_.resize(static_cast<std::size_t>(count));
    pieces_.resize(static_cast<std::size_t>(count));
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // Being static, the empty list can be returned by reference. A reference to a real path holds
    // only until the paths are resized or that path is set again.
    static const std::vector<Vector2> kEmpty;
    if (index < 0 || index >= pathCount()) return kEmpty;
    return paths_[static_cast<std::size_t>(index)];
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::GetConvexPieces(int path) const {
    static const std::vector<std::vector<Vector2>> kEmpty;
    if (path < 0 || path >= pathCount()) return kEmpty;
    return pieces_[static_cast<std::size_t>(path)];
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (const auto& p : paths_)
        n += static_cast<int>(p.size());
    return n;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Debug::LogError(Describe() + ": path index " + std::to_string(index) + " is negative; ignored");
        return;
    }
    // All points are checked before anything is resized, so a rejected call leaves the collider as
    // it was.
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Debug::LogError(Describe() + ": path " + std::to_string(index) +
                            " has a non-finite point; keeping the previous points");
            return;
        }
    }
    // An index past the end also creates the paths in between: with one path, setting index 3
    // gives four, of which 1 and 2 are empty.
    if (index >= pathCount()) {
        paths_.resize(static_cast<std::size_t>(index) + 1);
        pieces_.resize(static_cast<std::size_t>(index) + 1);
    } else if (paths_[static_cast<std::size_t>(index)] == points) {
        return;
    }
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    Decompose(index);
    ShapeChanged();
}

void PolygonCollider2D::Decompose(int path) {
    auto& pieces = pieces_[static_cast<std::size_t>(path)];
    const auto& pts = paths_[static_cast<std::size_t>(path)];
    std::string where = Describe() + ", path " + std::to_string(path);
    // Each piece becomes one Box2D polygon, hence the vertex limit. Problems are logged rather
    // than returned, so SetPath keeps the new points even when they yield no shape.
    switch (physics2d::DecomposePolygon(pts, b2_maxPolygonVertices, pieces)) {
    case physics2d::PolygonProblem::None:
        break;
    case physics2d::PolygonProblem::TooFewPoints:
        Debug::LogError(where + ": a polygon needs at least 3 points (got " + std::to_string(pts.size()) +
                        "); the path has no shape");
        break;
    case physics2d::PolygonProblem::Degenerate:
        Debug::LogError(where + ": the points enclose no area (they lie on one line); the path has no shape");
        break;
    case physics2d::PolygonProblem::SelfIntersecting:
        Debug::LogError(where + ": the outline crosses itself; using the convex hull of its points");
        break;
    }
}

void PolygonCollider2D::BuildPieces(std::vector<physics2d::ShapePiece>& out) const {
    // The offset is added here and not stored in the pieces, so changing it needs no new cutting:
    // a corner at (0.5, 0.5) with offset (2, 0) goes out as (2.5, 0.5).
    Vector2 o = offset();
    for (const auto& path : pieces_) {
        for (const auto& piece : path) {
            physics2d::ShapePiece p;
            p.kind = physics2d::ShapePiece::Kind::Polygon;
            p.points.reserve(piece.size());
            for (Vector2 v : piece)
                p.points.push_back(v + o);
            // Pieces are appended; whatever out already holds stays.
            out.push_back(std::move(p));
        }
    }
}

} // namespace engine
