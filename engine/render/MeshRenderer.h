#pragma once
// Draws the mesh of the MeshFilter on the same object with its material: the material's "_MainTex"
// tinted by "_Color" and the vertex colours, or, when the material's shader is a CPU shader, the
// shader's output over the mesh's area on screen (its screen-space bounding rectangle).
#include "engine/render/RendererComponent.h"

namespace engine {

class MeshRenderer : public RendererComponent {
    ENGINE_COMPONENT(MeshRenderer)
public:
    Bounds bounds() const override;
    void Draw(const DrawContext& ctx) override;

private:
    bool reportedBadMesh_ = false;
};

} // namespace engine
