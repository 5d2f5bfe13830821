// Trails follow their object and fade out after their time; run-time meshes draw their triangles with
// vertex colours, and a mesh with bad indices is refused with one error.
#include "RenderTestSupport.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <SDL.h>

#include "engine/core/Time.h"

using namespace engine;

namespace {

class TrailAndMeshTest : public rt::RenderTest {};

TEST_F(TrailAndMeshTest, TrailDropsPointsAsItMovesAndAgesThemOut) {
    MakeCamera();
    auto* o = SceneObject::Create("Trail");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        o->transform()->setPosition({i * 0.2f, 0, 0});
        engine->Step();
    }
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_FLOAT_EQ(trail->GetPosition(9).x, 1.8f);
    // Standing still adds nothing, so after the trail's time every point has aged out.
    engine->RunFrames(40);
    EXPECT_EQ(trail->positionCount(), 0);
    o->transform()->setPosition({0, 1, 0});
    engine->Step();
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = false;
    o->transform()->setPosition({2, 2, 0});
    engine->Step();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailAndMeshTest, TrailDrawsARibbonOfItsWidthAlongThePath) {
    InitDevice();
    MakeCamera();
    auto* o = SceneObject::Create("Trail");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 0.5f; // 48 px
    trail->startColor = trail->endColor = Color::green();
    for (int i = 0; i <= 10; ++i) {
        o->transform()->setPosition({-2 + i * 0.4f, 0, 0});
        engine->Step();
    }
    PixelImage img;
    ASSERT_TRUE(renderer->ReadScreen(img));
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270, 480), {0, 255, 0, 255}));
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270, 480 + 20), {0, 255, 0, 255}));
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270, 480 + 30), {0, 0, 0, 255}));
    Bounds b = trail->bounds();
    EXPECT_NEAR(b.min().x, -2.25f, 1e-4f);
    EXPECT_NEAR(b.max().y, 0.25f, 1e-4f);
    trail->widthMultiplier = 2.0f;
    img = Frame();
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270, 480 + 40), {0, 255, 0, 255}));
}

TEST_F(TrailAndMeshTest, MeshDrawsTrianglesWithVertexColoursAndTint) {
    InitDevice();
    MakeCamera();
    // Both drawing paths: direct into the headless image, and through SDL (what windows use).
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "through SDL");
        renderer->setDirectDrawing(direct);
        auto* o = SceneObject::Create("Mesh");
        auto* mf = o->AddComponent<MeshFilter>();
        auto* mr = o->AddComponent<MeshRenderer>();
        Mesh* m = mf->mesh();
        m->setVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
        m->setColors({Color::red(), Color::red(), Color::red()});
        m->setTriangles({0, 1, 2});
        PixelImage img = Frame();
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270 + 30, 480 + 30), {255, 0, 0, 255}));
        // Beyond the hypotenuse.
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270 + 150, 480 + 150), {0, 0, 0, 255}));
        EXPECT_NEAR(mr->bounds().max().x, 2.0f, 1e-5f);
        mr->material()->setColor({0.5f, 1, 1, 1});
        img = Frame();
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 300, 510), {128, 0, 0, 255}, 8));
        Object::DestroyImmediate(o);
    }
}

TEST_F(TrailAndMeshTest, MeshWithBadIndicesLogsOnceAndDrawsNothing) {
    InitDevice();
    MakeCamera();
    auto* o = SceneObject::Create("BadMesh");
    auto* mf = o->AddComponent<MeshFilter>();
    o->AddComponent<MeshRenderer>();
    Mesh* m = mf->mesh();
    m->name = "bad";
    m->setVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    m->setTriangles({0, 1, 7});
    Debug::ClearRecent();
    engine->RunFrames(3);
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Mesh bad"), 1u);
}

TEST_F(TrailAndMeshTest, ScreenshotWritesAPngOfTheContent) {
    InitDevice();
    MakeCamera();
    MakeSquare({0, 0, 0}, Color::red(), 2.0f);
    engine->Step();
    std::string path = std::string(BRIMFUL_TEST_BINARY_DIR) + "/render_screenshot_test.png";
    std::remove(path.c_str());
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    // F12 saves one into the screenshot folder.
    renderer->screenshotFolder = BRIMFUL_TEST_BINARY_DIR;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    std::string keyShot =
        std::string(BRIMFUL_TEST_BINARY_DIR) + "/screenshot-" + std::to_string(Time::frameCount()) + ".png";
    std::remove(keyShot.c_str());
    EXPECT_TRUE(renderer->HandleEvent(key));
    if (FILE* k = std::fopen(keyShot.c_str(), "rb"))
        std::fclose(k);
    else
        ADD_FAILURE() << "no screenshot from F12: " << keyShot;
    // Without a device it fails with a clear error.
    renderer->Shutdown();
    Debug::ClearRecent();
    EXPECT_FALSE(renderer->SaveScreenshot(path));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Screenshot failed"));
}

TEST_F(TrailAndMeshTest, LetterboxKeepsThePortraitContentCentred) {
    InitDevice(800, 960);
    MakeCamera();
    MakeSquare({0, 0, 0}, Color::red(), 2.0f);
    EXPECT_FLOAT_EQ(renderer->contentRect().x, 130.0f);
    EXPECT_FLOAT_EQ(renderer->contentRect().width, 540.0f);
    Vector2 s = renderer->WindowToScreenPoint({130 + 270, 480});
    EXPECT_FLOAT_EQ(s.x, 270.0f);
    EXPECT_FLOAT_EQ(s.y, 480.0f);
    PixelImage img = Frame();
    ASSERT_EQ(img.width(), 540);
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270, 480), {255, 0, 0, 255}));
}

} // namespace
