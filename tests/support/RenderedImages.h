#pragma once
// Shared by the test folders that draw (engine/render, engine/ui, liquid): a fresh engine with a
// headless software renderer, golden pictures read from and written to the source tree, and measures
// that compare two pictures or a picture with itself.
//
// BRIMFUL_UPDATE_GOLDEN=1 in the environment asks the golden tests to rewrite their golden pictures from
// the run instead of comparing.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

namespace test_support {

// A fresh engine with the renderer module per test; InitDevice() adds headless software rendering.
class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>();
        renderer = &engine->Module<engine::Renderer>();
    }
    void TearDown() override { engine.reset(); }

    void InitDevice(int w = 540, int h = 960) { ASSERT_TRUE(renderer->Init(nullptr, w, h)); }

    // One frame, then the screen as it was drawn.
    engine::PixelImage Frame() {
        engine->Step();
        engine::PixelImage img;
        EXPECT_TRUE(renderer->ReadScreen(img));
        return img;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
};

// A file of the source tree, and one in the build folder for pictures a run leaves behind.
inline std::string SourcePath(const std::string& relative) {
    return std::string(BRIMFUL_SOURCE_DIR) + "/" + relative;
}
inline std::string OutputPath(const std::string& name) {
    return std::string(BRIMFUL_TEST_BINARY_DIR) + "/" + name;
}

inline bool GoldenUpdateRequested() {
    const char* u = std::getenv("BRIMFUL_UPDATE_GOLDEN");
    return u && std::string(u) == "1";
}

// Reads a PNG as bytes r, g, b, a; false when it cannot be read.
inline bool LoadPng(const std::string& path, engine::PixelImage& out) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.Resize(c->w, c->h);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * c->w,
                    static_cast<const uint8_t*>(c->pixels) + static_cast<std::size_t>(y) * c->pitch,
                    static_cast<std::size_t>(c->w) * 4);
    SDL_FreeSurface(c);
    return true;
}

// The largest of the colour channels' differences between two pixels (alpha left out).
inline int ColourDistance(engine::Color32 p, engine::Color32 q) {
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

struct ImageDifference {
    double mean = 0;      // mean of ColourDistance over the pixels
    double shareOver = 0; // share of the pixels whose ColourDistance exceeds the threshold
};

// Two pictures of the same size, pixel by pixel.
inline ImageDifference Compare(const engine::PixelImage& a, const engine::PixelImage& b, int threshold) {
    ImageDifference d;
    double sum = 0;
    std::size_t over = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int c = ColourDistance(a.at(x, y), b.at(x, y));
            sum += c;
            over += c > threshold;
        }
    const double n = static_cast<double>(a.width()) * a.height();
    d.mean = n > 0 ? sum / n : 0;
    d.shareOver = n > 0 ? static_cast<double>(over) / n : 0;
    return d;
}

// A picture against its own mirror image (left and right swapped): what a scene laid out symmetrically
// about the screen's middle must give.
inline ImageDifference CompareWithMirror(const engine::PixelImage& a, int threshold) {
    ImageDifference d;
    double sum = 0;
    std::size_t over = 0;
    const int w = a.width();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < w / 2; ++x) {
            const int c = ColourDistance(a.at(x, y), a.at(w - 1 - x, y));
            sum += c;
            over += c > threshold;
        }
    const double n = static_cast<double>(w / 2) * a.height();
    d.mean = n > 0 ? sum / n : 0;
    d.shareOver = n > 0 ? static_cast<double>(over) / n : 0;
    return d;
}

// Dark fringes along the edges of a shape drawn over a background: along every row, each step from
// background to shape (a left edge) and from shape to background (a right edge) is looked at; an edge
// is dark when a pixel at it is darker than both the background and the shape three pixels away by more
// than `margin` (of 255, luminance).
struct EdgeFringes {
    int leftEdges = 0, darkLeft = 0;
    int rightEdges = 0, darkRight = 0;
};

inline int Luminance(engine::Color32 c) {
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

template <class IsBackground>
EdgeFringes CountDarkFringes(const engine::PixelImage& img, IsBackground isBackground, int margin = 20) {
    EdgeFringes f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 3; x + 4 < img.width(); ++x) {
            const bool a = isBackground(img.at(x, y)), b = isBackground(img.at(x + 1, y));
            if (a == b) continue;
            const bool left = a; // background, then shape
            const engine::Color32 outside = img.at(left ? x - 3 : x + 4, y);
            const engine::Color32 inside = img.at(left ? x + 4 : x - 3, y);
            if (!isBackground(outside) || isBackground(inside)) continue; // not a clean edge
            int darkest = 255;
            for (int i = x - 1; i <= x + 2; ++i)
                darkest = std::min(darkest, Luminance(img.at(i, y)));
            const bool dark = darkest < std::min(Luminance(outside), Luminance(inside)) - margin;
            (left ? f.leftEdges : f.rightEdges)++;
            (left ? f.darkLeft : f.darkRight) += dark;
        }
    return f;
}

} // namespace test_support
