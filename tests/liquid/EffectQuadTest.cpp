// The effect quad: the drops' bounds protocol, the quad's extents and clamping, the render textures and
// the registration of a controller; and the camera helpers.
#include "LiquidTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "liquid/BrimflowCameraManager.h"

using namespace liquid_test;

namespace {

class EffectQuadTest : public LiquidTest {
protected:
    // The rig: root, "0-BGCamera" (optional), "1-EffectCamera" with "EffectQuad" below it.
    ResizeQuadEffectController* MakeRig(int sampleSize = 64, bool background = false) {
        SceneObject* root = SceneObject::Create("Rig");
        if (background) SceneObject::Create("0-BGCamera", root)->AddComponent<Camera>();
        effectCamera = SceneObject::Create("1-EffectCamera", root);
        effectCamera->transform()->setPosition({0, 0, -10});
        camera = effectCamera->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->setAspect(0.5f); // a view of x -2.5..2.5, y -5..5
        SceneObject* quad = SceneObject::Create("EffectQuad", effectCamera);
        quad->AddComponent<MeshFilter>();
        renderer = quad->AddComponent<MeshRenderer>();
        renderer->sharedMaterial = material;
        auto* c = quad->AddComponent<ResizeQuadEffectController>();
        c->sampleSize = sampleSize;
        return c;
    }
    // Extents of the quad mesh in world x/y.
    Rect QuadRect(ResizeQuadEffectController* c) {
        const auto& v = c->GetComponent<MeshFilter>()->sharedMesh->vertices();
        return Rect::MinMax(v[0].x, v[0].y, v[2].x, v[2].y);
    }
    SceneObject* effectCamera = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> material = std::make_shared<Material>();
};

void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin(), x0, 1e-5f);
    EXPECT_NEAR(r.yMin(), y0, 1e-5f);
    EXPECT_NEAR(r.xMax(), x1, 1e-5f);
    EXPECT_NEAR(r.yMax(), y1, 1e-5f);
}

} // namespace

TEST_F(EffectQuadTest, OneReportGivesAQuadOfItsRadiusAroundIt) {
    ResizeQuadEffectController* c = MakeRig();
    Frames(1);
    c->resetMinMax();
    ResizeQuadEffectController::setMinMaxParticlePosition({2, 3}, 0.05f);
    c->RebuildMesh();
    ExpectRect(QuadRect(c), 1.95f, 2.95f, 2.05f, 3.05f);
    const auto* mesh = c->GetComponent<MeshFilter>()->sharedMesh.get();
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_TRUE(mesh->uv().empty());
    EXPECT_EQ(c->transform()->position(), Vector3(0, 0, 10));
}

TEST_F(EffectQuadTest, TheRadiusIsTheOneOfTheReportThatLastWidenedTheBox) {
    ResizeQuadEffectController* c = MakeRig();
    Frames(1);
    c->resetMinMax();
    ResizeQuadEffectController::setMinMaxParticlePosition({0, 0}, 0.1f);
    ResizeQuadEffectController::setMinMaxParticlePosition({2, 0}, 0.2f);
    ResizeQuadEffectController::setMinMaxParticlePosition({1, 0}, 0.5f);
    EXPECT_EQ(c->cullingRect, Rect(0, 0, 2, 0));
    EXPECT_FLOAT_EQ(c->radius, 0.2f);
    c->RebuildMesh();
    ExpectRect(QuadRect(c), -0.2f, -0.2f, 2.2f, 0.2f);

    // A frame without reports keeps the last box.
    Frames(2);
    EXPECT_EQ(c->cullingRect, Rect(0, 0, 2, 0));
    ExpectRect(QuadRect(c), -0.2f, -0.2f, 2.2f, 0.2f);
}

TEST_F(EffectQuadTest, CornersAreClampedToTheView) {
    ResizeQuadEffectController* c = MakeRig();
    Frames(1);
    EXPECT_NEAR(c->pos.x, -2.5f, 1e-5f);
    EXPECT_NEAR(c->pos.y, -5.0f, 1e-5f);
    EXPECT_NEAR(c->size.x, 2.5f, 1e-5f);
    EXPECT_NEAR(c->size.y, 5.0f, 1e-5f);

    c->resetMinMax();
    ResizeQuadEffectController::setMinMaxParticlePosition({-4, 4}, 0.5f);
    ResizeQuadEffectController::setMinMaxParticlePosition({1, 6}, 0.5f);
    c->RebuildMesh();
    // Off to the left: the left corners move to the view's edge; above the top: the top ones come down.
    EXPECT_FLOAT_EQ(c->p1.x, -2.5f);
    EXPECT_FLOAT_EQ(c->p2.x, -2.5f);
    EXPECT_FLOAT_EQ(c->p2.y, 5.0f);
    EXPECT_FLOAT_EQ(c->p3.y, 5.0f);
    EXPECT_FLOAT_EQ(c->p1.y, 3.5f);
    EXPECT_FLOAT_EQ(c->p3.x, 1.5f);

    // Off to the right only the maximum applies to the right corners, both limits to the left ones.
    c->resetMinMax();
    ResizeQuadEffectController::setMinMaxParticlePosition({4, -6}, 0.5f);
    ResizeQuadEffectController::setMinMaxParticlePosition({5, -5.5f}, 0.5f);
    c->RebuildMesh();
    EXPECT_FLOAT_EQ(c->p1.x, 2.5f);
    EXPECT_FLOAT_EQ(c->p4.x, 2.5f);
    EXPECT_FLOAT_EQ(c->p1.y, -5.0f);
    EXPECT_FLOAT_EQ(c->p4.y, -5.0f);
    EXPECT_FLOAT_EQ(c->p2.y, -5.0f);
}

TEST_F(EffectQuadTest, TexturesFollowTheMainCameraShapeAndAreBound) {
    SceneObject* mainObj = SceneObject::Create("Main Camera");
    mainObj->setTag("MainCamera");
    auto* mainCam = mainObj->AddComponent<Camera>();
    mainCam->targetTexture = std::make_shared<RenderTexture>(1080, 1920);
    ResizeQuadEffectController* c = MakeRig(256, true);
    Frames(1);
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->width(), 256);
    EXPECT_EQ(camera->targetTexture->height(), 455);
    EXPECT_TRUE(camera->forceIntoRenderTexture);
    EXPECT_EQ(material->GetTexture("_MainTex").get(), camera->targetTexture.get());
    EXPECT_EQ(material->GetTexture("_EffectTex").get(), camera->targetTexture.get());
    EXPECT_FLOAT_EQ(material->GetFloat("_FlipTex", -1), 0.0f);

    SceneObject* bg = effectCamera->parent()->FindChild("0-BGCamera");
    EXPECT_EQ(c->backgroundCamera.get(), bg);
    auto* bgCam = bg->GetComponent<Camera>();
    ASSERT_TRUE(bgCam->targetTexture);
    EXPECT_EQ(material->GetTexture("_BackgroundTex").get(), bgCam->targetTexture.get());
    EXPECT_EQ(bgCam->targetTexture->width(), 256);

    // A camera that loses its target gets new textures on the next frame.
    auto old = camera->targetTexture;
    c->AboutToRebuildAll();
    Frames(1);
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_NE(camera->targetTexture, old);
}

TEST_F(EffectQuadTest, ASampleSizeOfZeroIsRefusedEveryFrame) {
    ResizeQuadEffectController* c = MakeRig(0);
    Frames(3);
    // Once at start, then in each frame's step while the camera has no target.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Sample tex is size 0"), 4u);
    EXPECT_FALSE(camera->targetTexture);
    // The quad is still rebuilt.
    EXPECT_TRUE(c->GetComponent<MeshFilter>()->sharedMesh);
}

TEST_F(EffectQuadTest, TheFirstControllerFoundIsRegisteredAndTheOthersRemoved) {
    ResizeQuadEffectController* first = MakeRig();
    SceneObject* other = SceneObject::Create("EffectQuad2");
    other->AddComponent<ResizeQuadEffectController>()->sampleSize = 8;
    Ref<SceneObject> otherRef = other;
    ResizeQuadEffectController::instance = nullptr;
    ResizeQuadEffectController::setMinMaxParticlePosition({1, 1}, 0.1f);
    EXPECT_EQ(ResizeQuadEffectController::instance.get(), first);
    EXPECT_FALSE(otherRef);

    // Reports with no controller at all do nothing.
    Object::DestroyImmediate(first->gameObject());
    ResizeQuadEffectController::setMinMaxParticlePosition({1, 1}, 0.1f);
    EXPECT_FALSE(ResizeQuadEffectController::instance);
}

TEST_F(EffectQuadTest, RebuildTexturesSetsTheFlipRequestOnlyWhenAsked) {
    ResizeQuadEffectController* c = MakeRig();
    Frames(1);
    ResizeQuadEffectController::RebuildTextures(1);
    EXPECT_TRUE(c->FlipTexture);
    ResizeQuadEffectController::RebuildTextures(-1);
    EXPECT_TRUE(c->FlipTexture);
    // The flip reaches the shader only on a Windows desktop player.
    EXPECT_FLOAT_EQ(material->GetFloat("_FlipTex", -1), 0.0f);
    ResizeQuadEffectController::RebuildTextures(0);
    EXPECT_FALSE(c->FlipTexture);
}

TEST_F(EffectQuadTest, SortingAndSampleSizesAndCameraBounds) {
    ResizeQuadEffectController* c = MakeRig();
    c->SetSorting(7);
    EXPECT_EQ(renderer->sortingOrder, 7);
    EXPECT_EQ(ResizeQuadEffectController::getSampleSize(-1), 32);
    EXPECT_EQ(ResizeQuadEffectController::getSampleSize(0), 32);
    EXPECT_EQ(ResizeQuadEffectController::getSampleSize(2), 128);

    camera->transform()->setPosition({1, 2, -10});
    Bounds b = Brimflow::BrimflowCameraManager::OrthographicBounds(*camera);
    EXPECT_EQ(b.center, Vector3(1, 2, -10));
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    EXPECT_NEAR(b.size().x, aspect * 10.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b.size().z, 0.0f);
}

TEST_F(EffectQuadTest, WithoutABackgroundCameraTheBackgroundTextureKeepsWhatTheMaterialHeld) {
    // A rig without "0-BGCamera": the material's background picture is not the controller's to touch,
    // at start or at any rebuild.
    auto held = std::make_shared<RenderTexture>(8, 8);
    material->SetTexture("_BackgroundTex", held);
    ResizeQuadEffectController* c = MakeRig(64, false);
    Frames(1);
    ASSERT_TRUE(camera->targetTexture); // the effect texture was built
    EXPECT_FALSE(c->backgroundCamera);
    EXPECT_EQ(material->GetTexture("_BackgroundTex").get(), held.get());
    c->AboutToRebuildAll();
    Frames(1);
    ResizeQuadEffectController::RebuildTextures(-1);
    EXPECT_EQ(material->GetTexture("_BackgroundTex").get(), held.get());
    EXPECT_NE(material->GetTexture("_MainTex").get(), held.get());
}
