#pragma once
// The effect quad of the liquid: the effect camera renders the drops into a small texture, and this quad,
// rebuilt every frame to cover just the screen area of the visible drops, shows that texture through the
// metaball material.
//
// Every visible drop reports its position and radius each frame through the static
// setMinMaxParticlePosition; the quad is built from the running box of those reports grown by the radius
// of the report that last widened it, clamped to the effect camera's view.
//
// The rig (fixed names, found by code): a root with "0-BGCamera" (optional background camera) and
// "1-EffectCamera" (orthographic, sees only the drops), and "EffectQuad" under "1-EffectCamera" with a
// MeshFilter, a MeshRenderer (the metaball material) and this component.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Mesh;
class MeshFilter;
class SceneObject;
class Texture;
} // namespace engine

class ResizeQuadEffectController : public engine::Behaviour {
    ENGINE_COMPONENT(ResizeQuadEffectController)
public:
    // The registered controller: the only one that receives drop reports.
    static engine::Ref<ResizeQuadEffectController> instance;

    bool FlipTexture = false;
    int sorting = 0;
    // x = minimum x, y = minimum y, width slot = maximum x, height slot = maximum y (world units).
    engine::Rect cullingRect{};
    std::shared_ptr<engine::Texture> effectTex2d;
    std::shared_ptr<engine::Texture> backTex2d;
    engine::Ref<engine::SceneObject> effectCamera;
    engine::Ref<engine::SceneObject> backgroundCamera;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float lminX = 0, lminY = 0, lmaxX = 0, lmaxY = 0;
    float radius = 0;
    engine::Vector3 screenInitPosInWorld{};
    engine::Vector3 screenFinalPosInWorld{};
    // Width in pixels of the render textures (0 is refused).
    int sampleSize = 0;
    engine::Ref<engine::Camera> cam;
    // World points of the effect camera's viewport corners (0, 0) and (1, 1) at its near plane.
    engine::Vector3 pos{};
    engine::Vector3 size{};
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshFilter> mf;
    // Quad corners of the last rebuild (local): bottom left, top left, top right, bottom right.
    engine::Vector3 p1{}, p2{}, p3{}, p4{};

    // Grows the registered controller's box by a drop's report.
    static void setMinMaxParticlePosition(engine::Vector2 _pos, float radius);
    // Registers a controller when none is, then rebuilds its textures. flipTex 1 sets FlipTexture, 0
    // clears it, anything else leaves it.
    static void RebuildTextures(int flipTex);
    void RebuildRenderTexturesAll();
    void RebuildMesh();
    void AboutToRebuildAll();
    void SetSorting(int id);
    void resetMinMax();
    static int getSampleSize(int sampleID);
    void LoadSampleSize() {}

    void Awake() override;
    void Start() override;
    // The per-frame step runs late in the frame, after the drops have reported.
    void LateUpdate() override;

private:
    void ComputeViewCorners();
};
