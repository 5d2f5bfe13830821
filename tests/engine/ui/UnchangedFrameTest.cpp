// Frames whose picture would not change are left out (a window's idle screen): a still scene draws
// once, then skips; any change to what is seen (a sprite, a UI element, text, a texture's pixels, a
// CPU shader's output, the camera) draws the frame again, and the picture is then exactly the one a
// renderer that draws every frame shows: no stale pixels.
#include "UITestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/OverlayGUI.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

int CountDifferent(const PixelImage& a, const PixelImage& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += !(a.at(x, y) == b.at(x, y));
    return n;
}

// The pieces of the scene a change case touches.
struct Shown {
    Camera* main = nullptr;
    SpriteRenderer* square = nullptr;
    SpriteRenderer* drop = nullptr; // drawn into the effect texture the shader reads
    Image* panel = nullptr;
    Text* label = nullptr;
    std::shared_ptr<Texture2D> picture; // on a textured mesh
    MeshRenderer* pictureMesh = nullptr;
    std::shared_ptr<Material> shaded;
};

class UnchangedFrameTest : public uit::UITest {
protected:
    void TearDown() override {
        Renderer::redrawChangesOnly = redrawChangesOnly_;
        uit::UITest::TearDown();
    }
    const bool redrawChangesOnly_ = Renderer::redrawChangesOnly;
    // Sprites on the main camera, a drop in an effect texture under a CPU shader's quad, a textured
    // mesh and a UI panel with a label.
    Shown Build() {
        Shown s;
        auto* mo = SceneObject::Create("Main Camera");
        mo->setTag("MainCamera");
        mo->transform()->setPosition({0, 0, -10});
        s.main = mo->AddComponent<Camera>();
        s.main->backgroundColor = Color::FromBytes(30, 40, 60);
        s.main->cullingMask = 1u << 0;

        auto* fo = SceneObject::Create("Effect");
        fo->transform()->setPosition({0, 0, -10});
        auto* fx = fo->AddComponent<Camera>();
        fx->cullingMask = 1u << 8;
        fx->backgroundColor = Color::clear();
        fx->depth = -1;
        auto target = std::make_shared<RenderTexture>(135, 240);
        fx->targetTexture = target;

        auto square = Sprite::Load("sprites/square.svg", 64.0f);
        auto* so = SceneObject::Create("Square");
        so->transform()->setPosition({-1.5f, 2.0f, 0});
        s.square = so->AddComponent<SpriteRenderer>();
        s.square->sprite = square;
        s.square->color = Color::FromBytes(255, 90, 122);

        auto* d = SceneObject::Create("Drop");
        d->setLayer(8);
        d->transform()->setPosition({1.0f, -1.0f, 0});
        s.drop = d->AddComponent<SpriteRenderer>();
        s.drop->sprite = Sprite::Load("sprites/circle.svg", 40.0f);

        auto shader = Shader::Create("Tint", [](ShaderPass& p) {
            PixelView src = p.Texture("_MainTex");
            const float k = p.material->GetFloat("_Strength", 1.0f);
            for (int y = 0; y < p.region.height; ++y)
                for (int x = 0; x < p.region.width; ++x) {
                    const Color32 c = src.at(p.region.x + x, p.region.y + y);
                    p.output.at(x, y) = {static_cast<uint8_t>(200 * k), 120, 60, c.a};
                }
        });
        shader->gridTexture = "_MainTex";
        s.shaded = std::make_shared<Material>(shader);
        s.shaded->setMainTexture(target);
        auto* quad = SceneObject::Create("EffectQuad");
        quad->transform()->setPosition({0, 0, 5});
        quad->AddComponent<MeshRenderer>()->sharedMaterial = s.shaded;
        quad->AddComponent<MeshFilter>()->mesh()->setVertices(
            {{-2.5f, -4.0f, 0}, {-2.5f, 4.0f, 0}, {2.5f, 4.0f, 0}, {2.5f, -4.0f, 0}});
        quad->GetComponent<MeshFilter>()->mesh()->setTriangles({0, 1, 2, 2, 3, 0});

        s.picture = std::make_shared<Texture2D>(8, 8, Color32{40, 200, 90, 255});
        auto plain = std::make_shared<Material>(nullptr);
        plain->setMainTexture(s.picture);
        auto* mo2 = SceneObject::Create("Picture");
        mo2->transform()->setPosition({1.5f, 3.0f, 0});
        s.pictureMesh = mo2->AddComponent<MeshRenderer>();
        s.pictureMesh->sharedMaterial = plain;
        Mesh* mesh = mo2->AddComponent<MeshFilter>()->mesh();
        mesh->setVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        mesh->setUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->setTriangles({0, 1, 2, 2, 3, 0});

        s.panel = ImageElement("Panel", {0, -600}, {700, 240}, Color::FromBytes(250, 240, 220, 200));
        s.label = Element("Label", {0, -600}, {600, 120})->gameObject()->AddComponent<Text>();
        s.label->setText("Score 12");
        s.label->fontSize = 60;
        s.label->color = Color::FromBytes(20, 20, 20);
        return s;
    }

    // The picture a renderer that draws every frame shows for the scene as it is now.
    // The scene built, with unchanged frames left out, run until a frame is left out.
    Shown BuildStill() {
        InitDevice();
        Shown s = Build();
        renderer->setSkipUnchangedFrames(true);
        Frame();
        Frame();
        EXPECT_FALSE(renderer->lastFrameDrawn());
        return s;
    }
    PixelImage Reference() {
        renderer->setSkipUnchangedFrames(false);
        PixelImage img = Frame();
        renderer->setSkipUnchangedFrames(true);
        return img;
    }
};

TEST_F(UnchangedFrameTest, AStillSceneIsDrawnOnceThenLeftOutAndStaysTheSame) {
    InitDevice();
    EXPECT_FALSE(renderer->skipUnchangedFrames()) << "headless runs draw every frame unless asked";
    Build();
    const PixelImage reference = Frame();
    renderer->setSkipUnchangedFrames(true);
    Frame(); // the first frame after switching draws, and becomes what the screen shows
    EXPECT_TRUE(renderer->lastFrameDrawn());
    const int64_t before = renderer->skippedFrames();
    PixelImage img;
    for (int i = 0; i < 5; ++i) {
        img = Frame();
        EXPECT_FALSE(renderer->lastFrameDrawn()) << "frame " << i;
    }
    EXPECT_EQ(renderer->skippedFrames() - before, 5);
    EXPECT_EQ(CountDifferent(img, reference), 0);
}

// Each change after some skipped frames: the next frame is drawn, exactly as without skipping, and the
// one after it (nothing changed again) is left out.
TEST_F(UnchangedFrameTest, EveryChangeOnTheScreenIsDrawnWithoutStalePixels) {
    struct Case {
        const char* name;
        std::function<void(Shown&)> change;
    };
    const std::vector<Case> cases = {
        {"sprite moved",
         [](Shown& s) {
             s.square->transform()->setPosition({-1.4f, 2.0f, 0});
         }},
        {"sprite recoloured", [](Shown& s) { s.square->color = Color::FromBytes(90, 200, 120); }},
        {"sprite hidden", [](Shown& s) { s.square->setEnabled(false); }},
        {"sprite's picture swapped",
         [](Shown& s) { s.square->sprite = Sprite::Load("sprites/circle.svg", 64.0f); }},
        {"ui panel recoloured", [](Shown& s) { s.panel->color = Color::FromBytes(120, 90, 255, 200); }},
        {"ui panel moved",
         [](Shown& s) {
             s.panel->GetComponent<RectTransform>()->setAnchoredPosition({10, -600});
         }},
        {"label's text", [](Shown& s) { s.label->setText("Score 13"); }},
        {"texture's pixels",
         [](Shown& s) {
             s.picture->SetPixel(3, 3, {250, 20, 20, 255});
             s.picture->Apply();
         }},
        {"drop moved under the shader",
         [](Shown& s) {
             s.drop->transform()->setPosition({1.2f, -1.0f, 0});
         }},
        {"shader's material", [](Shown& s) { s.shaded->SetFloat("_Strength", 0.5f); }},
        {"camera's background", [](Shown& s) { s.main->backgroundColor = Color::FromBytes(60, 40, 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Shown s = BuildStill();
        c.change(s);
        const PixelImage shown = Frame();
        EXPECT_TRUE(renderer->lastFrameDrawn());
        const PixelImage reference = Reference();
        EXPECT_EQ(CountDifferent(shown, reference), 0);
        // Something did change on the screen (the case is not a no-op), and the next frame is left out.
        Frame();
        EXPECT_TRUE(renderer->lastFrameDrawn()) << "the reference frame drew; the next one draws again";
        const PixelImage still = Frame();
        EXPECT_FALSE(renderer->lastFrameDrawn());
        EXPECT_EQ(CountDifferent(still, reference), 0);
    }
}

TEST_F(UnchangedFrameTest, AChangeThatAltersNoPixelDrawsNothingNew) {
    Shown s = BuildStill();
    // Off the camera's view: the sprite is not drawn at all.
    s.square->transform()->setPosition({40.0f, 2.0f, 0});
    Frame();
    EXPECT_TRUE(renderer->lastFrameDrawn());
    s.square->transform()->setPosition({41.0f, 2.0f, 0});
    Frame();
    EXPECT_FALSE(renderer->lastFrameDrawn());
}

// Immediate-mode overlay drawers answer their buttons while they draw: with one, every frame is drawn.
class CountingDrawer : public OverlayDrawer {
public:
    void OnGUI() override {
        ++calls;
        OverlayGUI::Label({10, 10, 200, 30}, "fps 60", GUIStyle{});
    }
    int calls = 0;
};

TEST_F(UnchangedFrameTest, OverlayDrawersAreDrawnEveryFrameAndOnce) {
    InitDevice();
    Build();
    CountingDrawer drawer;
    OverlayGUI::AddDrawer(&drawer);
    renderer->setSkipUnchangedFrames(true);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_TRUE(renderer->lastFrameDrawn());
    }
    EXPECT_EQ(drawer.calls, 3);
    OverlayGUI::RemoveDrawer(&drawer);
    Frame();
    Frame();
    EXPECT_FALSE(renderer->lastFrameDrawn());
}

// Debug lines are drawn in the frame they are given, on top of a frame that is not left out; once the
// lines stop (the lines' overlay stays registered for the rest of the process), a still scene's frames
// are left out again.
TEST_F(UnchangedFrameTest, DebugLinesDrawTheirFrameAndLeaveLaterStillFramesOut) {
    InitDevice();
    Build();
    renderer->setSkipUnchangedFrames(true);
    Frame();
    const bool wasOn = DebugLines::enabled();
    DebugLines::setEnabled(true);
    DebugLines::setColor(Color::FromBytes(255, 0, 0));
    DebugLines::DrawLine({-2, -2, 0}, {2, 2, 0});
    const PixelImage withLine = Frame();
    EXPECT_TRUE(renderer->lastFrameDrawn());
    EXPECT_TRUE(DebugLines::pending().empty());
    const PixelImage after = Frame(); // the line is gone: this frame is drawn without it
    EXPECT_TRUE(renderer->lastFrameDrawn());
    EXPECT_GT(CountDifferent(withLine, after), 0);
    DebugLines::setEnabled(wasOn);
    const int64_t before = renderer->skippedFrames();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(renderer->skippedFrames() - before, 3);
}

// Headless, only the tiles that changed are drawn again: a scene where sprites, a UI panel, text and
// the shader's output change (some every frame, some now and then) gives, frame by frame, exactly the
// pictures of full drawing.
TEST_F(UnchangedFrameTest, RedrawingOnlyChangedTilesGivesTheFullPicturesEveryFrame) {
    auto run = [&](bool changesOnly) {
        TearDown();
        SetUp();
        Renderer::redrawChangesOnly = changesOnly;
        InitDevice();
        Shown s = Build();
        // The textured mesh goes through SDL, which makes every frame a full one: left out here.
        s.pictureMesh->setEnabled(false);
        std::vector<PixelImage> frames;
        for (int i = 0; i < 24; ++i) {
            s.square->transform()->setPosition({-1.5f + 0.4f * (i % 6), 2.0f - 0.03f * i, 0});
            s.drop->transform()->setPosition({1.0f - 0.05f * (i % 7), -1.0f + 0.02f * i, 0});
            if (i % 5 == 0)
                s.panel->color = Color::FromBytes(250, static_cast<uint8_t>(240 - 9 * i), 220, 200);
            if (i % 4 == 0) s.label->setText("Score " + std::to_string(i));
            if (i % 3 == 0)
                s.panel->GetComponent<RectTransform>()->setAnchoredPosition(
                    {static_cast<float>(40 * (i % 4)), -600});
            if (i == 9) s.square->setEnabled(false);
            if (i == 13) s.square->setEnabled(true);
            if (i == 17) s.main->backgroundColor = Color::FromBytes(60, 40, 30);
            frames.push_back(Frame());
        }
        return frames;
    };
    const std::vector<PixelImage> full = run(false);
    const std::vector<PixelImage> changed = run(true);
    ASSERT_EQ(full.size(), changed.size());
    for (std::size_t i = 0; i < full.size(); ++i)
        EXPECT_EQ(CountDifferent(full[i], changed[i]), 0) << "frame " << i;
}

} // namespace
