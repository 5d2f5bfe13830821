/*
 * Keeps the bounding box in step with the vertices, and checks indices on request because the
 * setters accept anything.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::setVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first vertex, not from zero, so a mesh away from the origin does not get a
    // box stretched to it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const auto& p : vertices_) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
}

bool Mesh::Valid() const {
    if (triangles_.size() % 3 != 0) return false;
    for (int i : triangles_)
        if (i < 0 || i >= vertexCount()) return false;
    return true;
}

} // namespace engine
