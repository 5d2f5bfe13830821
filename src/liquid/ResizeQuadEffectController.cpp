/*
 * Turns the drops' position reports into a screen quad and wires up the render textures that quad
 * displays. During a frame, reports widen a running box held on one registered instance and copy
 * it into cullingRect. LateUpdate then recreates the textures if the effect camera has lost its
 * target, empties the running box and has the registered instance build its mesh from cullingRect.
 * Reports therefore have to arrive before LateUpdate to count for that frame.
 */
#include "liquid/ResizeQuadEffectController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

Ref<ResizeQuadEffectController> ResizeQuadEffectController::instance;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Gives null when the object has no MeshRenderer or no material, so callers test the result before
// setting textures on it.
Material* QuadMaterial(const ResizeQuadEffectController& c) {
    auto* mr = c.GetComponent<MeshRenderer>();
    return mr ? mr->sharedMaterial.get() : nullptr;
}

} // namespace

void ResizeQuadEffectController::setMinMaxParticlePosition(Vector2 _pos, float r) {
    if (!instance) {
        // The -1 registers a controller found in the scene without touching its FlipTexture. If
        // none is found, the report is dropped.
        RebuildTextures(-1);
        if (!instance) return;
    }
    ResizeQuadEffectController& c = *instance;
    // Four separate tests, not else-if pairs, because the first report after a reset must set both
    // the minimum and the maximum. Reports at (1, 2) and then (3, 0) give a box from (1, 0) to (3,
    // 2).
    if (_pos.x < c.minX) c.minX = _pos.x;
    if (_pos.y < c.minY) c.minY = _pos.y;
    if (_pos.x > c.maxX) c.maxX = _pos.x;
    if (_pos.y > c.maxY) c.maxY = _pos.y;
    // The l-fields hold the box last copied to cullingRect, and resetMinMax leaves them alone. A
    // report that leaves the box equal to that copy changes neither the rectangle nor the radius.
    if (c.minX == c.lminX && c.minY == c.lminY && c.maxX == c.lmaxX && c.maxY == c.lmaxY) return;
    c.cullingRect = Rect(c.minX, c.minY, c.maxX, c.maxY);
    c.lminX = c.minX;
    c.lminY = c.minY;
    c.lmaxX = c.maxX;
    c.lmaxY = c.maxY;
    c.radius = r;
}

void ResizeQuadEffectController::RebuildTextures(int flipTex) {
    if (!instance) {
        std::vector<ResizeQuadEffectController*> found = FindObjectsOfType<ResizeQuadEffectController>();
        // Only the first controller found survives; the others are destroyed together with their
        // whole scene objects.
        for (std::size_t i = 1; i < found.size(); ++i)
            if (found[i]->gameObject()) Object::DestroyImmediate(found[i]->gameObject());
        instance = found.empty() ? nullptr : found[0];
    }
    if (!instance) return;
    if (flipTex == 1 || flipTex == 0) instance->FlipTexture = flipTex == 1;
    instance->RebuildRenderTexturesAll();
}

void ResizeQuadEffectController::RebuildRenderTexturesAll() {
    if (sampleSize <= 0) {
        Debug::LogError("Sample tex is size 0");
        return;
    }
    const int width = sampleSize;
    int height = width;
    // The height follows the main camera's aspect ratio: a sampleSize of 256 on a 1920 by 1080
    // view gives 144. Without a main camera, or with a zero pixel width, the texture stays square.
    if (Camera* main = Camera::main()) {
        const float pw = static_cast<float>(main->pixelWidth());
        const float ph = static_cast<float>(main->pixelHeight());
        if (pw > 0.0f) height = static_cast<int>(ph / pw * static_cast<float>(width));
    }

    SceneObject* quad = gameObject();
    effectCamera = quad->parent();
    if (SceneObject* root = effectCamera ? effectCamera->parent() : nullptr)
        if (SceneObject* bg = root->FindChild("0-BGCamera")) backgroundCamera = bg;

    Material* mat = QuadMaterial(*this);
    if (backgroundCamera) {
        auto bgTex = std::make_shared<RenderTexture>(width, height, 24, RenderTextureFormat::ARGB32,
                                                     RenderTextureReadWrite::Default);
        bgTex->name = "BrimflowBackground";
        if (mat) mat->SetTexture("_BackgroundTex", bgTex);
        if (Camera* bgCam = backgroundCamera->GetComponent<Camera>()) {
            bgCam->forceIntoRenderTexture = true;
            bgCam->targetTexture = bgTex;
        }
    }

    auto fxTex = std::make_shared<RenderTexture>(width, height, 24, RenderTextureFormat::ARGB32,
                                                 RenderTextureReadWrite::Default);
    fxTex->name = "BrimflowEffect";
    // Both names get the same texture the effect camera draws into, so the material shows what
    // that camera renders.
    if (mat) {
        mat->SetTexture("_MainTex", fxTex);
        mat->SetTexture("_EffectTex", fxTex);
    }
    if (Camera* fxCam = effectCamera ? effectCamera->GetComponent<Camera>() : nullptr) {
        fxCam->forceIntoRenderTexture = true;
        fxCam->targetTexture = fxTex;
    }
    fxTex->Release();

    if (mat)
        mat->SetFloat("_FlipTex",
                      FlipTexture && Application::platform() == RuntimePlatform::WindowsPlayer ? 1.0f : 0.0f);
}

void ResizeQuadEffectController::ComputeViewCorners() {
    Camera* c = cam.get();
    if (!c) return;
    pos = c->ViewportToWorldPoint({0.0f, 0.0f, c->nearClipPlane});
    size = c->ViewportToWorldPoint({1.0f, 1.0f, c->nearClipPlane});
}

void ResizeQuadEffectController::RebuildMesh() {
    if (!mesh) mesh = std::make_shared<Mesh>();
    mesh->Clear();

    Transform* t = transform();
    // The z and height slots differ in meaning here: width and height are read as the maximum x
    // and y, not as extents.
    p1 = t->InverseTransformPoint({cullingRect.x, cullingRect.y, 0.0f});
    p2 = t->InverseTransformPoint({cullingRect.x, cullingRect.height, 0.0f});
    p3 = t->InverseTransformPoint({cullingRect.width, cullingRect.height, 0.0f});
    p4 = t->InverseTransformPoint({cullingRect.width, cullingRect.y, 0.0f});

    p1.x -= radius, p1.y -= radius;
    p2.x -= radius, p2.y += radius;
    p3.x += radius, p3.y += radius;
    p4.x += radius, p4.y -= radius;

    if (!effectCamera) {
        effectCamera = gameObject()->parent();
        cam = effectCamera ? effectCamera->GetComponent<Camera>() : nullptr;
    }
    if (!cam && effectCamera) cam = effectCamera->GetComponent<Camera>();
    ComputeViewCorners();

    // The left corners are clamped on both sides in x, the right ones only from above.
    p1.x = std::min(std::max(p1.x, pos.x), size.x);
    // Clamping compares local corners with world view corners, which agree only while the quad
    // sits at x and y 0 without rotation or scale.
    p1.y = std::max(p1.y, pos.y);
    p2.x = std::min(std::max(p2.x, pos.x), size.x);
    p2.y = std::min(p2.y, size.y);
    p3.x = std::min(p3.x, size.x);
    p3.y = std::min(p3.y, size.y);
    p4.x = std::min(p4.x, size.x);
    p4.y = std::max(p4.y, pos.y);

    mesh->setVertices({{p1.x, p1.y, 0.0f}, {p2.x, p2.y, 0.0f}, {p3.x, p3.y, 0.0f}, {p4.x, p4.y, 0.0f}});
    // Both triangles share the diagonal from p1 to p3 and wind the same way, so they face the same
    // side.
    mesh->setTriangles({0, 1, 2, 2, 3, 0});
    mesh->RecalculateBounds();

    if (!mf) mf = GetComponent<MeshFilter>();
    if (MeshFilter* f = mf.get()) f->sharedMesh = mesh;

    // Moving the quad back to the origin at unit scale keeps local and world x and y aligned for
    // the next rebuild's conversion and clamping.
    t->setPosition({0.0f, 0.0f, 10.0f});
    t->setLocalScale({1.0f, 1.0f, 1.0f});
}

void ResizeQuadEffectController::AboutToRebuildAll() {
    Camera* c = cam.get();
    if (!c && effectCamera) c = effectCamera->GetComponent<Camera>();
    // Clearing the target is also the signal for LateUpdate, which rebuilds the textures when it
    // finds none.
    if (c) c->targetTexture.reset();
}

void ResizeQuadEffectController::SetSorting(int id) {
    if (auto* mr = GetComponent<MeshRenderer>()) mr->sortingOrder = id;
}

void ResizeQuadEffectController::resetMinMax() {
    // An inverted, infinite box is the empty state: any finite report replaces all four bounds.
    minX = minY = kInf;
    maxX = maxY = -kInf;
}

// Doubles 32 once per step, so 3 gives 256, and 0 or a negative ID gives 32. IDs above 25 would
// overflow int.
int ResizeQuadEffectController::getSampleSize(int sampleID) {
    int s = 32;
    for (int i = 0; i < sampleID; ++i)
        s *= 2;
    return s;
}

void ResizeQuadEffectController::Awake() {
    if (!instance) instance = this;
}

void ResizeQuadEffectController::Start() {
    RebuildRenderTexturesAll();
    if (!effectCamera) effectCamera = gameObject()->parent();
    cam = effectCamera ? effectCamera->GetComponent<Camera>() : nullptr;
    ComputeViewCorners();
}

void ResizeQuadEffectController::LateUpdate() {
    Camera* c = cam.get();
    if (!c && effectCamera) c = effectCamera->GetComponent<Camera>();
    if (c && !c->targetTexture) RebuildRenderTexturesAll();
    // Resetting before the mesh is built loses nothing, since RebuildMesh reads cullingRect and
    // not the running bounds.
    resetMinMax();
    if (ResizeQuadEffectController* reg = instance.get()) reg->RebuildMesh();
}
