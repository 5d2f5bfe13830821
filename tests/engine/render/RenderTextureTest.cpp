// Render textures as camera targets, post-image steps and CPU shaders reading them.
#include "RenderTestSupport.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// Draws small scenes and compares single pixels with positions worked out by hand. The camera
// tests follow one path: a camera fills a texture or the screen image, a CPU shader, image step or
// effect component reads those pixels and writes new ones, and Frame returns the finished screen.
// InitDevice comes before the cameras are made and Frame after the whole scene is set up. The
// screen is 540 by 960 for a view 10 units tall, so one unit is 96 pixels.
class RenderTextureTest : public rt::RenderTest {};

TEST_F(RenderTextureTest, CreateReleaseAndSize) {
    RenderTexture t(256, 455, 24);
    EXPECT_FALSE(t.IsCreated());
    // Without Create there are no pixels, so the view is empty.
    EXPECT_TRUE(t.ReadPixels().empty());
    EXPECT_TRUE(t.Create());
    EXPECT_TRUE(t.IsCreated());
    EXPECT_EQ(t.ReadPixels().width, 256);
    EXPECT_EQ(t.ReadPixels().height, 455);
    EXPECT_EQ(t.depth(), 24);
    t.setWidth(10); // refused while created
    EXPECT_EQ(t.width(), 256);
    t.Release();
    EXPECT_FALSE(t.IsCreated());
    t.setWidth(10);
    EXPECT_EQ(t.width(), 10);
}

TEST_F(RenderTextureTest, CameraRendersIntoItsTargetAndRecreatesAReleasedOne) {
    InitDevice();
    Camera* main = MakeCamera();
    // Each mask bit stands for one layer: this camera sees layer 0, the effect camera layer 8.
    main->cullingMask = 1u << 0;
    Camera* fx = MakeCamera("Effect");
    // MakeCamera tags every camera MainCamera; this leaves the tag on the first one only.
    fx->gameObject()->setTag("Untagged");
    fx->cullingMask = 1u << 8;
    fx->backgroundColor = Color::clear();
    fx->depth = -1;
    auto target = std::make_shared<RenderTexture>(270, 480);
    fx->targetTexture = target;
    target->Create();
    target->Release(); // the camera makes it again when it renders
    auto* drop = MakeSquare({1, 0, 0}, Color::red(), 1.0f);
    drop->gameObject()->setLayer(8);
    PixelImage screen = Frame();
    ASSERT_TRUE(target->IsCreated());
    PixelView px = target->ReadPixels();
    // 1 unit at 48 px per unit in the half-size texture: centred at x 135 + 48.
    EXPECT_TRUE(rt::Near(px.at(183, 240), {255, 0, 0, 255}));
    // Column 100 is about 0.7 units left of the centre, away from the square, so the clear
    // background's zero alpha remains.
    EXPECT_EQ(px.at(100, 240).a, 0);
    // The main camera does not see layer 8.
    EXPECT_TRUE(rt::Near(rt::PixelAt(screen, 366, 480), {0, 0, 0, 255}));
}

// The metaball set-up in miniature: drops drawn by an effect camera into a small texture, shown on the
// main camera through a quad whose material runs a CPU shader over that texture by screen position.
TEST_F(RenderTextureTest, CpuShaderOnAQuadReadsTheEffectTextureByScreenPosition) {
    InitDevice();
    Camera* main = MakeCamera();
    main->cullingMask = 1u << 0;
    Camera* fx = MakeCamera("Effect");
    fx->gameObject()->setTag("Untagged");
    fx->cullingMask = 1u << 8;
    fx->backgroundColor = Color::clear();
    // The lower depth puts this camera first, so the quad finds the drop in the texture within the
    // single Frame below.
    fx->depth = -1;
    auto tex = std::make_shared<RenderTexture>(135, 240);
    fx->targetTexture = tex;
    auto* drop = MakeSquare({-1, 1, 0}, Color::white(), 1.0f);
    drop->gameObject()->setLayer(8);

    int passes = 0;
    RectInt lastRegion;
    auto shader = Shader::Create("Threshold", [&](ShaderPass& p) {
        ++passes;
        lastRegion = p.region;
        PixelView src = p.Texture("_MainTex");
        Color tint = p.material->GetColor("_Tint");
        // The output is indexed from zero while the source is indexed by texel, hence the region's
        // offset on the source side only.
        for (int y = 0; y < p.region.height; ++y)
            for (int x = 0; x < p.region.width; ++x)
                p.output.at(x, y) =
                    src.at(p.region.x + x, p.region.y + y).a > 128 ? Color32::From(tint) : Color32{};
    });
    // Makes the pass run on the texels of the 135 by 240 texture instead of screen pixels; the
    // region checked below is counted in them.
    shader->gridTexture = "_MainTex";
    auto mat = std::make_shared<Material>(shader);
    mat->setMainTexture(tex);
    mat->SetColor("_Tint", Color::green());

    auto* quad = SceneObject::Create("EffectQuad");
    quad->transform()->setPosition({0, 0, 10});
    auto* mf = quad->AddComponent<MeshFilter>();
    auto* mr = quad->AddComponent<MeshRenderer>();
    mr->sharedMaterial = mat;
    Mesh* mesh = mf->mesh();
    // Two triangles sharing the diagonal from corner 0 to corner 2 make the square.
    mesh->setVertices({{-2, 0, 0}, {-2, 2, 0}, {0, 2, 0}, {0, 0, 0}});
    mesh->setTriangles({0, 1, 2, 2, 3, 0});

    PixelImage img = Frame();
    EXPECT_EQ(passes, 1);
    // The quad covers x -2..0, y 0..2: at 24 texels a unit, texels 19.5..67.5 across, 72..120 down.
    EXPECT_EQ(lastRegion, (RectInt{19, 72, 49, 48}));
    // The drop (x -1.5..-0.5, y 0.5..1.5) shows green on screen; outside it the screen stays black.
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270 - 96, 480 + 96), {0, 255, 0, 255}, 10));
    // Inside the quad but short of the drop, whose right edge is 48 pixels left of centre: the
    // shader's clear output lets the black through.
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270 - 20, 480 + 20), {0, 0, 0, 255}));
    // The drop's position mirrored to the right, where there is no quad.
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270 + 96, 480 + 96), {0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, PostImageStepsSeeTheCameraImageAndWriteTheResult) {
    InitDevice();
    Camera* cam = MakeCamera();
    MakeSquare({0, 0, 0}, Color::red(), 2.0f);
    int calls = 0;
    cam->AddImageStep([&](RenderTexture& src, RenderTexture& dst) {
        ++calls;
        EXPECT_EQ(src.width(), 540);
        PixelView in = src.ReadPixels();
        // The square is 2 units wide, 192 pixels about the centre, so the middle pixel is red
        // before the swap.
        EXPECT_TRUE(rt::Near(in.at(270, 480), {255, 0, 0, 255}));
        // Swap red and blue.
        PixelView out = dst.WritablePixels();
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                Color32 c = in.at(x, y);
                out.at(x, y) = {c.b, c.g, c.r, c.a};
            }
    });
    PixelImage img = Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270, 480), {0, 0, 255, 255}));
}

TEST_F(RenderTextureTest, BlitThroughAMaterialBlendsByTheShader) {
    RenderTexture src(4, 4), dst(4, 4);
    src.Clear({200, 0, 0, 255});
    dst.Clear({0, 0, 100, 255});
    auto shader = Shader::Create("Half", [](ShaderPass& p) {
        PixelView in = p.Texture("_MainTex");
        for (int y = 0; y < p.region.height; ++y)
            for (int x = 0; x < p.region.width; ++x) {
                Color32 c = in.at(x, y);
                // Alpha 128 is about half: red becomes 200 * 128 / 255, about 100, and the blue
                // below keeps 100 * 127 / 255, about 50.
                c.a = 128;
                p.output.at(x, y) = c;
            }
    });
    Material m(shader);
    Graphics::Blit(src, dst, m);
    Color32 c = dst.ReadPixels().at(1, 1);
    EXPECT_NEAR(c.r, 100, 2);
    EXPECT_NEAR(c.b, 50, 2);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr); // the pass binding does not stay
    // Additive still scales the source by its alpha, so red is again about 100, but the target's
    // blue stays whole at 100. The material sees the change through the shader it shares.
    shader->blend = BlendMode::Additive;
    dst.Clear({0, 0, 100, 255});
    Graphics::Blit(src, dst, m);
    EXPECT_NEAR(dst.ReadPixels().at(0, 0).r, 100, 2);
    EXPECT_NEAR(dst.ReadPixels().at(0, 0).b, 100, 2);
}

} // namespace

namespace {

// Inverts the camera image and notes each run in the log, so a test can check both its order and
// its result.
struct Invert : Behaviour, ImageEffect {
    ENGINE_COMPONENT(Invert)
public:
    // Not owned; it must be set before the first Frame, because OnRenderImage writes through it.
    std::string* log = nullptr;
    void OnRenderImage(RenderTexture& src, RenderTexture& dst) override {
        *log += "effect ";
        PixelView in = src.ReadPixels(), out = dst.WritablePixels();
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                Color32 c = in.at(x, y);
                // The subtraction gives an int, which braces would not narrow to a byte without
                // the cast.
                out.at(x, y) = {static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g),
                                static_cast<uint8_t>(255 - c.b), 255};
            }
    }
};

class ImageEffectTest : public rt::RenderTest {};

TEST_F(ImageEffectTest, EffectComponentsRunBeforeStepsAndOnlyWhileEnabled) {
    InitDevice();
    Camera* cam = MakeCamera(); // black background
    std::string log;
    auto* fx = cam->gameObject()->AddComponent<Invert>();
    fx->log = &log;
    // Copies its source on unchanged, so white on the screen shows that the step was handed the
    // effect's output.
    cam->AddImageStep([&](RenderTexture& src, RenderTexture& dst) {
        log += "step ";
        Graphics::Blit(src, dst);
    });
    PixelImage img = Frame();
    EXPECT_EQ(log, "effect step ");
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 10, 10), {255, 255, 255, 255}));
    // With the effect off, the step gets the camera's own image and the background is black again.
    fx->setEnabled(false);
    log.clear();
    img = Frame();
    EXPECT_EQ(log, "step ");
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 10, 10), {0, 0, 0, 255}));
}

TEST_F(ImageEffectTest, ShaderWithoutGridTextureShadesTargetPixelsAtItsScale) {
    InitDevice();
    MakeCamera();
    RectInt region;
    int gridW = 0;
    auto shader = Shader::Create("Solid", [&](ShaderPass& p) {
        region = p.region;
        gridW = p.gridWidth;
        for (int y = 0; y < p.region.height; ++y)
            for (int x = 0; x < p.region.width; ++x)
                p.output.at(x, y) = {0, 0, 255, 255};
    });
    // Without a grid texture the grid follows the target's size: 540 * 0.5 gives 270 cells across.
    shader->resolutionScale = 0.5f;
    auto* quad = SceneObject::Create("Quad");
    quad->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>(shader);
    Mesh* mesh = quad->AddComponent<MeshFilter>()->mesh();
    mesh->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->setTriangles({0, 1, 2, 2, 3, 0});
    PixelImage img = Frame();
    EXPECT_EQ(gridW, 270);
    // The quad starts at the screen's centre, cell (135, 240), and rises 48 cells; rows count from
    // the top, so the region begins at 240 - 48 = 192.
    EXPECT_EQ(region, (RectInt{135, 192, 48, 48})); // 1 unit = 96 px = 48 cells
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270 + 48, 480 + 48), {0, 0, 255, 255}));
    // Ten pixels left of the quad's edge, so nothing is shaded there.
    EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270 - 10, 480 + 48), {0, 0, 0, 255}));
}

} // namespace
