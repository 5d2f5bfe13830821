#pragma once
// Holds the mesh that a MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)
public:
    std::shared_ptr<Mesh> sharedMesh;
    // The mesh, made empty on first use when none is set.
    Mesh* mesh();
    void setMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

} // namespace engine
