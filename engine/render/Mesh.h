#pragma once
// A mesh built at run time: vertices, optional texture coordinates and colours, triangle indices.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vector3> v);
    const std::vector<Vector2>& uv() const { return uv_; }
    void setUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> c) { colors_ = std::move(c); }
    // Three indices per triangle into the vertices.
    const std::vector<int>& triangles() const { return triangles_; }
    void setTriangles(std::vector<int> t) { triangles_ = std::move(t); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void Clear();
    void RecalculateBounds();
    Bounds bounds() const { return bounds_; }
    // True when every index points at a vertex and the count is a multiple of three.
    bool Valid() const;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_{};
};

} // namespace engine
