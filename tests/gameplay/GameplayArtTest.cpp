// The shared gameplay art: every topping and decor member has a picture the game's loader accepts, at its
// scale, not cut off at its edges; every topping's collider in ToppingShapes.json is one the physics
// accepts (a circle, or a convex counter-clockwise polygon of at most 8 corners) and fits its picture; the
// backdrop, belt, tread and alternative background have their sizes, and the tread repeats seamlessly.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "gameplay/TypeStraws.h"
#include "gameplay/TypeTopping.h"

using namespace engine;

namespace {

std::string ReadText(const std::string& relative) {
    std::ifstream in(Assets::DefaultFolder() + "/" + relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The picture rasterised at its own size, the way the game rasterises SVG.
struct Raster {
    int w = 0, h = 0;
    std::vector<Uint32> argb;
    Uint8 Alpha(int x, int y) const {
        return static_cast<Uint8>(argb[static_cast<std::size_t>(y) * w + x] >> 24);
    }
};

Raster Rasterise(const std::string& relative) {
    Raster r;
    const std::string text = ReadText(relative);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return r;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return r;
    r.w = c->w;
    r.h = c->h;
    r.argb.resize(static_cast<std::size_t>(r.w) * r.h);
    for (int y = 0; y < r.h; ++y)
        std::memcpy(&r.argb[static_cast<std::size_t>(y) * r.w], static_cast<Uint8*>(c->pixels) + y * c->pitch,
                    static_cast<std::size_t>(r.w) * 4);
    SDL_FreeSurface(c);
    return r;
}

// Nothing drawn on the picture's outermost pixels: the art is not cut off by its box.
int OpaqueBorderPixels(const Raster& r) {
    int n = 0;
    for (int x = 0; x < r.w; ++x)
        n += (r.Alpha(x, 0) > 8) + (r.Alpha(x, r.h - 1) > 8);
    for (int y = 1; y < r.h - 1; ++y)
        n += (r.Alpha(0, y) > 8) + (r.Alpha(r.w - 1, y) > 8);
    return n;
}

// The size of what is drawn (alpha over half), in pixels.
std::pair<int, int> DrawnSize(const Raster& r) {
    int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (r.Alpha(x, y) > 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? std::pair{0, 0} : std::pair{x1 - x0 + 1, y1 - y0 + 1};
}

class GameplayArtTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<Engine>(); }
    void TearDown() override { engine_.reset(); }
    std::unique_ptr<Engine> engine_;
};

struct Collider {
    float circle = 0;
    std::vector<std::pair<float, float>> polygon;
    bool Contains(float x, float y) const {
        if (circle > 0) return x * x + y * y <= circle * circle;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            auto [x0, y0] = polygon[i];
            auto [x1, y1] = polygon[(i + 1) % polygon.size()];
            if ((x1 - x0) * (y - y0) - (y1 - y0) * (x - x0) < 0) return false;
        }
        return true;
    }
};

TEST_F(GameplayArtTest, EveryToppingHasAPictureAndACollider) {
    const std::string shapesText = ReadText("gameplay/ToppingShapes.json");
    const auto doc = nlohmann::json::parse(shapesText, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "gameplay/ToppingShapes.json does not parse";
    ASSERT_TRUE(doc.contains("shapes") && doc["shapes"].is_object());
    const auto& shapes = doc["shapes"];
    EXPECT_EQ(shapes.size(), TypeToppingNames().size()) << "one collider per topping, no others";
    constexpr float PixelsPerUnit = 200.0f;
    for (const auto& [name, type] : TypeToppingNames()) {
        SCOPED_TRACE(name);
        const std::string path = "sprites/gameplay/toppings/" + name + ".svg";
        auto sprite = Sprite::Load(path, PixelsPerUnit);
        ASSERT_FALSE(sprite->isPlaceholder());
        const Vector2 size = sprite->size();
        EXPECT_GE(std::min(size.x, size.y), 0.3f);
        EXPECT_LE(std::max(size.x, size.y), 1.0f);
        const Raster r = Rasterise(path);
        ASSERT_GT(r.w, 0);
        EXPECT_EQ(OpaqueBorderPixels(r), 0);

        ASSERT_TRUE(shapes.contains(name));
        const auto& entry = shapes[name];
        Collider c;
        if (entry.contains("circle")) {
            c.circle = entry["circle"].get<float>();
            EXPECT_GT(c.circle, 0.15f);
            EXPECT_LT(c.circle, 0.32f);
        } else {
            ASSERT_TRUE(entry.contains("polygon"));
            for (const auto& p : entry["polygon"])
                c.polygon.emplace_back(p[0].get<float>(), p[1].get<float>());
            ASSERT_GE(c.polygon.size(), 3u);
            ASSERT_LE(c.polygon.size(), 8u);
            for (std::size_t i = 0; i < c.polygon.size(); ++i) {
                auto [ax, ay] = c.polygon[i];
                auto [bx, by] = c.polygon[(i + 1) % c.polygon.size()];
                auto [cx, cy] = c.polygon[(i + 2) % c.polygon.size()];
                EXPECT_GT((bx - ax) * (cy - by) - (by - ay) * (cx - bx), 0.0f) << "corner " << i + 1;
            }
        }
        // The collider fits the art: most of what is drawn lies inside it (a cherry's stalk stays out),
        // and nearly all of it is covered by the drawing.
        int drawn = 0, inside = 0, both = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const float wx = (x + 0.5f - r.w * 0.5f) / PixelsPerUnit;
                const float wy = -(y + 0.5f - r.h * 0.5f) / PixelsPerUnit;
                const bool opaque = r.Alpha(x, y) > 128;
                const bool in = c.Contains(wx, wy);
                drawn += opaque;
                inside += in;
                both += opaque && in;
            }
        ASSERT_GT(drawn, 0);
        ASSERT_GT(inside, 0);
        // 0.35 to 0.6 units across
        float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
        if (c.circle > 0) {
            lo = bottom = -c.circle;
            hi = top = c.circle;
        }
        for (auto [x, y] : c.polygon) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
        EXPECT_GE(std::max(hi - lo, top - bottom), 0.35f);
        EXPECT_LE(std::max(hi - lo, top - bottom), 0.65f);
        EXPECT_GE(static_cast<float>(both) / drawn, 0.8f) << "share of the art inside the collider";
        EXPECT_GE(static_cast<float>(both) / inside, 0.88f) << "share of the collider the art covers";
    }
}

TEST_F(GameplayArtTest, EveryDecorHasAPictureAtItsScale) {
    constexpr float PixelsPerUnit = 100.0f;
    for (const auto& [name, type] : TypeStrawsNames()) {
        SCOPED_TRACE(name);
        const std::string path = "sprites/gameplay/decor/" + name + ".svg";
        auto sprite = Sprite::Load(path, PixelsPerUnit);
        ASSERT_FALSE(sprite->isPlaceholder());
        const Vector2 size = sprite->size();
        const int value = static_cast<int>(type);
        if (value <= 9 || (value >= 19 && value <= 22)) { // drinking straws and boba straws
            EXPECT_GE(size.y, 5.0f);
            EXPECT_LE(size.y, 5.4f);
        }
        const Raster r = Rasterise(path);
        ASSERT_GT(r.w, 0);
        EXPECT_EQ(OpaqueBorderPixels(r), 0);
        if ((value >= 10 && value <= 18) || value == 23 || value == 27) { // rim garnishes, 0.9 to 1.2 across
            auto [w, h] = DrawnSize(r);
            EXPECT_GE(std::max(w, h), 85);
            EXPECT_LE(std::max(w, h), 125);
        }
        if (value >= 24 && value <= 26) { // umbrellas, about 1.4 units tall
            auto [w, h] = DrawnSize(r);
            EXPECT_GE(h, 125);
            EXPECT_LE(h, 155);
        }
    }
}

TEST_F(GameplayArtTest, ScenePicturesHaveTheirSizesAndTheTreadRepeats) {
    struct Case {
        const char* path;
        int w, h;
    };
    for (const Case& c :
         {Case{"sprites/gameplay/backdrop.svg", 780, 1360}, Case{"sprites/gameplay/conveyor.svg", 960, 50},
          Case{"sprites/gameplay/conveyor_tread.svg", 60, 20},
          Case{"sprites/gameplay/background_alt.svg", 1080, 1920}}) {
        SCOPED_TRACE(c.path);
        auto sprite = Sprite::Load(c.path, 100.0f);
        ASSERT_FALSE(sprite->isPlaceholder());
        EXPECT_FLOAT_EQ(sprite->rect().width, static_cast<float>(c.w));
        EXPECT_FLOAT_EQ(sprite->rect().height, static_cast<float>(c.h));
    }
    // Scrolled along the belt, one tread piece follows another without a seam: its pattern repeats every
    // 20 pixels, so the first column matches the one a period in, and the last the one a period back.
    const Raster t = Rasterise("sprites/gameplay/conveyor_tread.svg");
    ASSERT_EQ(t.w, 60);
    for (int y = 0; y < t.h; ++y) {
        EXPECT_EQ(t.argb[static_cast<std::size_t>(y) * t.w + 0],
                  t.argb[static_cast<std::size_t>(y) * t.w + 20])
            << y;
        EXPECT_EQ(t.argb[static_cast<std::size_t>(y) * t.w + 59],
                  t.argb[static_cast<std::size_t>(y) * t.w + 39])
            << y;
        EXPECT_EQ(t.Alpha(0, y), 255) << y;
    }
}

} // namespace
