// Headless direct drawing into render textures and of CPU shader output onto the screen: the pixels
// must be exactly those SDL's own drawing gives (what windows use and setDirectDrawing(false) picks),
// also when draws that only SDL can do sit between direct ones.
#include "RenderTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RetainedPass.h"

using namespace engine;

namespace {

// A soft disc: a half-transparent rim around an opaque core, smooth edges (every alpha level).
const char* kSoftDisc = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\">"
                        "<circle cx=\"12\" cy=\"12\" r=\"11\" fill=\"#fff\" fill-opacity=\"0.45\"/>"
                        "<circle cx=\"12\" cy=\"12\" r=\"6.5\" fill=\"#fff\"/></svg>";

int CountDifferent(const PixelView& a, const PixelView& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            n += !(a.at(x, y) == b.at(x, y));
    return n;
}

class DirectDrawingTest : public rt::RenderTest {
protected:
    // An effect camera drawing layer 8 into a fresh texture of w x h; the main camera sees the rest.
    std::shared_ptr<RenderTexture> EffectCamera(int w, int h,
                                                CameraClearFlags clear = CameraClearFlags::SolidColor) {
        Camera* main = MakeCamera();
        main->cullingMask = 1u << 0;
        Camera* fx = MakeCamera("Effect");
        fx->gameObject()->setTag("Untagged");
        fx->cullingMask = 1u << 8;
        fx->backgroundColor = Color::clear();
        fx->clearFlags = clear;
        fx->depth = -1;
        auto target = std::make_shared<RenderTexture>(w, h);
        fx->targetTexture = target;
        return target;
    }
    // Drops `size` x 0.24 units wide in rows of ten, rims overlapping, of three colours, some half
    // transparent; every `flipEvery`-th one mirrored (only SDL draws those), placed between the others
    // in drawing order.
    void Drops(int count, int flipEvery, float size = 1.0f) {
        auto disc = Sprite::FromSvg(kSoftDisc, "disc", 100.0f / size);
        const Color colours[] = {Color::FromBytes(255, 90, 122), Color::FromBytes(90, 200, 120, 128),
                                 Color::FromBytes(60, 160, 255)};
        for (int i = 0; i < count; ++i) {
            auto* o = SceneObject::Create("Drop" + std::to_string(i));
            o->setLayer(8);
            o->transform()->setPosition({-2.0f + 0.2f * size * (i % 10), -3.0f + 0.2f * size * (i / 10), 0});
            auto* sr = o->AddComponent<SpriteRenderer>();
            sr->sprite = disc;
            sr->color = colours[i % 3];
            sr->sortingOrder = i;
            sr->flipX = flipEvery > 0 && i % flipEvery == flipEvery - 1;
        }
    }
    // The texture's pixels after two frames drawn directly and after two drawn through SDL.
    void BothWays(RenderTexture& target, PixelImage& direct, PixelImage& sdl) {
        for (bool on : {true, false}) {
            renderer->setDirectDrawing(on);
            engine->Step();
            engine->Step();
            PixelView v = target.ReadPixels();
            PixelImage& out = on ? direct : sdl;
            out.Resize(v.width, v.height);
            for (int y = 0; y < v.height; ++y)
                for (int x = 0; x < v.width; ++x)
                    out.at(x, y) = v.at(x, y);
        }
    }
};

class SpritesIntoARenderTexture : public DirectDrawingTest, public ::testing::WithParamInterface<int> {};

// No mirrored drops: all drawn directly; a few: direct and SDL drawing take turns; many: past the limit
// of hand-overs the rest of the pass goes through SDL.
TEST_P(SpritesIntoARenderTexture, MatchSdlExactly) {
    InitDevice();
    auto target = EffectCamera(270, 480);
    Drops(60, GetParam());
    PixelImage direct, sdl;
    BothWays(*target, direct, sdl);
    EXPECT_EQ(CountDifferent(direct.view(), sdl.view()), 0);
    // The first drop's core in its colour; transparent away from the drops.
    EXPECT_TRUE(rt::Near(direct.at(39, 384), {255, 90, 122, 255}, 2)) << rt::Describe(direct.at(39, 384));
    EXPECT_EQ(direct.at(2, 2).a, 0);
}

INSTANTIATE_TEST_SUITE_P(Mirrored, SpritesIntoARenderTexture, ::testing::Values(0, 20, 2));

TEST_F(DirectDrawingTest, ACameraThatDoesNotClearDrawsOverWhatTheTextureHeld) {
    InitDevice();
    auto target = EffectCamera(64, 64, CameraClearFlags::Nothing);
    Drops(3, 0);
    Texture2D green(64, 64, {0, 200, 0, 255});
    // Held on the SDL side (a copy through SDL) and on the CPU side (a clear).
    for (bool sdlSide : {true, false}) {
        SCOPED_TRACE(sdlSide ? "copied through SDL" : "cleared on the CPU");
        PixelImage results[2];
        for (bool on : {true, false}) {
            renderer->setDirectDrawing(on);
            if (sdlSide)
                Graphics::Blit(green, *target);
            else
                target->Clear({0, 200, 0, 255});
            engine->Step();
            PixelView v = target->ReadPixels();
            results[on].Resize(v.width, v.height);
            for (int y = 0; y < v.height; ++y)
                for (int x = 0; x < v.width; ++x)
                    results[on].at(x, y) = v.at(x, y);
        }
        EXPECT_EQ(CountDifferent(results[0].view(), results[1].view()), 0);
        EXPECT_EQ(results[1].at(1, 1), Color32(0, 200, 0, 255));
    }
}

// A texture camera that sees only sprites keeps its pass and redraws what changed: every frame must be
// the one a full pass draws. Each case sets the drops from the frame number alone, so the frames can
// be drawn twice, kept and in full.
struct KeptPassCase {
    const char* name;
    std::function<void(int frame, RenderTexture& target)> apply;
};

SpriteRenderer* DropRenderer(int i) {
    SceneObject* o = SceneObject::Find("Drop" + std::to_string(i));
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}
void Place(int i, float dx, float dy) {
    SceneObject* o = SceneObject::Find("Drop" + std::to_string(i));
    if (o) o->transform()->setPosition({-2.0f + 0.2f * (i % 10) + dx, -3.0f + 0.2f * (i / 10) + dy, 0});
}

class KeptPassFrames : public DirectDrawingTest, public ::testing::WithParamInterface<KeptPassCase> {};

TEST_P(KeptPassFrames, EqualFullPasses) {
    InitDevice();
    auto target = EffectCamera(270, 480);
    Drops(60, 0);
    constexpr int kFrames = 8;
    std::vector<PixelImage> frames[2];
    for (bool keep : {true, false}) {
        RetainedPass::enabled = keep;
        for (int f = 0; f < kFrames; ++f) {
            for (int i = 0; i < 60; ++i)
                Place(i, 0, 0);
            GetParam().apply(f, *target);
            engine->Step();
            PixelView v = target->ReadPixels();
            PixelImage& out = frames[keep].emplace_back(v.width, v.height);
            for (int y = 0; y < v.height; ++y)
                for (int x = 0; x < v.width; ++x)
                    out.at(x, y) = v.at(x, y);
        }
    }
    RetainedPass::enabled = true;
    for (int f = 0; f < kFrames; ++f)
        EXPECT_EQ(CountDifferent(frames[0][f].view(), frames[1][f].view()), 0) << "frame " << f;
    EXPECT_GT(frames[1][0].at(39, 384).a, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPassFrames,
    ::testing::Values(KeptPassCase{"Still", [](int, RenderTexture&) {}},
                      // A pixel is about 0.02 units here.
                      KeptPassCase{"OneDropMovesAPixelAFrame",
                                   [](int f, RenderTexture&) { Place(5, 0.021f * f, 0); }},
                      KeptPassCase{"EveryThirdDropJitters",
                                   [](int f, RenderTexture&) {
                                       for (int i = 0; i < 60; i += 3)
                                           Place(i, 0.013f * ((f + i) % 3), -0.017f * ((f * i) % 4));
                                   }},
                      KeptPassCase{"ADropMovesFarUnderOthers",
                                   [](int f, RenderTexture&) { Place(0, 0.1f * f, 0.15f * f); }},
                      KeptPassCase{"ADropComesAndGoes",
                                   [](int f, RenderTexture&) {
                                       // Found while active (finding skips inactive objects).
                                       static SceneObject* drop = nullptr;
                                       if (!drop) drop = SceneObject::Find("Drop7");
                                       if (drop) drop->SetActive(f % 3 != 1);
                                   }},
                      KeptPassCase{"ADropChangesColour",
                                   [](int f, RenderTexture&) {
                                       if (SpriteRenderer* r = DropRenderer(12))
                                           r->color = f % 2 ? Color::FromBytes(20, 240, 60)
                                                            : Color::FromBytes(255, 90, 122);
                                   }},
                      KeptPassCase{"ADropIsMirroredOnSomeFrames",
                                   [](int f, RenderTexture&) {
                                       if (SpriteRenderer* r = DropRenderer(20)) r->flipX = f == 2 || f == 3;
                                       Place(21, 0.021f * f, 0);
                                   }},
                      KeptPassCase{"TheTextureIsWrittenBetweenFrames",
                                   [](int f, RenderTexture& t) {
                                       if (f == 3) t.Clear({0, 200, 0, 255});
                                       Place(30, 0, 0.021f * f);
                                   }}),
    [](const ::testing::TestParamInfo<KeptPassCase>& i) { return std::string(i.param.name); });

// A first sprite that covers the whole view with opaque pixels stands in for the camera's clear; one
// with a see-through corner or smaller than the view leaves the clear to show. Either way the screen is
// what SDL draws (to its rounding of half-transparent pixels, which differs on the screen by one).
struct BackdropCase {
    const char* name;
    int width, height; // pixels, drawn 1:1 (the view is 270 x 480)
    float holeOpacity; // of a 20-pixel square at the top left
    bool clearShowsAtCorner;
};

class Backdrops : public DirectDrawingTest, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(Backdrops, MatchSdl) {
    const BackdropCase& c = GetParam();
    InitDevice();
    Camera* cam = MakeCamera();
    cam->backgroundColor = Color::FromBytes(10, 200, 30);
    const std::string w = std::to_string(c.width), h = std::to_string(c.height);
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                            "\"><rect x=\"20\" y=\"0\" width=\"" + w + "\" height=\"" + h +
                            "\" fill=\"#c04080\"/><rect x=\"0\" y=\"20\" width=\"20\" height=\"" + h +
                            "\" fill=\"#c04080\"/><rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" "
                            "fill=\"#4040ff\" fill-opacity=\"" +
                            std::to_string(c.holeOpacity) + "\"/></svg>";
    auto* o = SceneObject::Create("Backdrop");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::FromSvg(svg, "backdrop", 48.0f);
    sr->sortingOrder = -10;
    PixelImage direct, sdl;
    for (bool on : {true, false}) {
        renderer->setDirectDrawing(on);
        (on ? direct : sdl) = Frame();
    }
    int most = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const Color32 a = direct.at(x, y), b = sdl.at(x, y);
            most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(most, c.clearShowsAtCorner ? 1 : 0);
    // The view's top left corner: the backdrop's corner square, or the clear colour through it.
    const Color32 corner = direct.at(2, 2);
    if (c.clearShowsAtCorner)
        EXPECT_GT(corner.g, 60) << rt::Describe(corner);
    else
        EXPECT_TRUE(rt::Near(corner, {64, 64, 255, 255}, 3)) << rt::Describe(corner);
}

INSTANTIATE_TEST_SUITE_P(Covers, Backdrops,
                         ::testing::Values(BackdropCase{"OpaqueOverTheView", 270, 480, 1.0f, false},
                                           BackdropCase{"HalfClearCorner", 270, 480, 0.5f, true},
                                           BackdropCase{"SmallerThanTheView", 240, 400, 1.0f, true}),
                         [](const ::testing::TestParamInfo<BackdropCase>& i) {
                             return std::string(i.param.name);
                         });

// The metaball set-up: a CPU shader over the effect texture, its output scaled up onto the screen.
TEST_F(DirectDrawingTest, ShaderOutputScaledOntoTheScreenMatchesSdlExactly) {
    InitDevice();
    auto tex = EffectCamera(135, 240);
    Drops(20, 0, 4.0f);
    // Partial coverage in every shade: the texture's alpha, with a tint that varies across the grid.
    auto shader = Shader::Create("Soft", [](ShaderPass& p) {
        PixelView src = p.Texture("_MainTex");
        for (int y = 0; y < p.region.height; ++y)
            for (int x = 0; x < p.region.width; ++x) {
                Color32 c = src.at(p.region.x + x, p.region.y + y);
                p.output.at(x, y) = {static_cast<uint8_t>(40 + x * 3), 120, static_cast<uint8_t>(200 - y),
                                     c.a};
            }
    });
    shader->gridTexture = "_MainTex";
    auto mat = std::make_shared<Material>(shader);
    mat->setMainTexture(tex);
    auto* quad = SceneObject::Create("EffectQuad");
    quad->transform()->setPosition({0, 0, 10});
    auto* mr = quad->AddComponent<MeshRenderer>();
    mr->sharedMaterial = mat;
    Mesh* mesh = quad->AddComponent<MeshFilter>()->mesh();
    // Part of the view, not aligned to the texels.
    mesh->setVertices({{-2.1f, -3.3f, 0}, {-2.1f, 2.2f, 0}, {2.05f, 2.2f, 0}, {2.05f, -3.3f, 0}});
    mesh->setTriangles({0, 1, 2, 2, 3, 0});

    PixelImage direct, sdl;
    for (bool on : {true, false}) {
        renderer->setDirectDrawing(on);
        (on ? direct : sdl) = Frame();
    }
    EXPECT_EQ(CountDifferent(direct.view(), sdl.view()), 0);
    // The first drop's core shows the shader's colour at full coverage; outside the quad, black.
    Color32 core = rt::PixelAt(direct, 270 - 192, 480 - 288);
    EXPECT_NEAR(core.g, 120, 2) << rt::Describe(core);
    EXPECT_GT(core.r, 40);
    EXPECT_EQ(rt::PixelAt(direct, 20, 20), Color32(0, 0, 0, 255));
}

} // namespace

// The shader's output goes into a scratch texture that may be larger than this frame's output. Past
// the output's right and bottom edges the texture must repeat them, not keep an older, larger output
// (a GPU's linear filter reads half a texel past the copy's source rect and showed it as a seam).
TEST(ScratchTexturePadding, RepeatsTheLastColumnAndRowPastTheOutput) {
    struct Case {
        int texW, texH;
    } cases[] = {{8, 8}, {4, 8}, {8, 3}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.texW << "x" << c.texH);
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
        SDL_Texture* tex =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, c.texW, c.texH);
        ASSERT_NE(tex, nullptr);
        const Color32 old(200, 0, 0, 255);
        std::vector<Color32> older(static_cast<std::size_t>(c.texW) * c.texH, old);
        SDL_UpdateTexture(tex, nullptr, older.data(), c.texW * 4);
        // A 4 x 3 output: a green body with a blue last column and a yellow last row.
        PixelImage out(4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                out.at(x, y) = y == 2   ? Color32(250, 250, 0, 255)
                               : x == 3 ? Color32(0, 0, 250, 255)
                                        : Color32(0, 180, 0, 255);
        const SDL_Rect src{0, 0, 4, 3};
        SDL_UpdateTexture(tex, &src, out.data(), 4 * 4);
        draw::PadEdges(tex, out.view(), c.texW, c.texH);

        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        const SDL_Rect whole{0, 0, c.texW, c.texH};
        SDL_RenderCopy(r, tex, nullptr, &whole);
        SDL_RenderPresent(r);
        auto at = [&](int x, int y) {
            const auto* p = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch + x * 4;
            return Color32(p[0], p[1], p[2], p[3]);
        };
        for (int y = 0; y < c.texH; ++y)
            for (int x = 0; x < c.texW; ++x) {
                Color32 want = old;
                if (x < 4 && y < 3) want = out.at(x, y);
                if (x == 4 && y < 3) want = out.at(3, y);  // the column past the output
                if (x < 4 && y == 3) want = out.at(x, 2);  // the row past it
                if (x == 4 && y == 3) want = out.at(3, 2); // and their corner
                EXPECT_EQ(at(x, y), want) << x << "," << y;
            }
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(screen);
    }
}
