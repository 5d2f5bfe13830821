// The oversized screenshot: the frame drawn again into an image a whole multiple of the screen's size,
// the same picture as the screen at that size, and the screen going on at its own size afterwards, both
// headless and in a window; a scale out of range falls back to 2, no device fails with a log line.
#include <SDL.h>

#include <filesystem>

#include "RenderTestSupport.h"

using namespace engine;

namespace {

class ScaledScreenshotTest : public rt::RenderTest {
protected:
    // A black room with a red square left of centre and a blue one right of it.
    void BuildScene() {
        MakeCamera();
        MakeSquare({-1, 1, 0}, Color(1, 0, 0, 1), 1.0f, "Red");
        MakeSquare({1, -1, 0}, Color(0, 0, 1, 1), 1.0f, "Blue");
    }
    std::string Shot(const std::string& name) {
        const std::string folder = test_support::OutputPath("scaled-shots");
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        std::filesystem::remove(path);
        return path;
    }
};

TEST_F(ScaledScreenshotTest, SavesTheFrameAtAMultipleOfTheScreenAndTheScreenGoesOn) {
    InitDevice(270, 480);
    BuildScene();
    const PixelImage before = Frame();
    struct Case {
        int scale, width, height;
    } cases[] = {{2, 540, 960}, {3, 810, 1440}, {1, 270, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Appended piece by piece: GCC 12 warns (wrongly) about "x" + std::to_string(...).
        std::string name("x");
        name += std::to_string(c.scale);
        const std::string path = Shot(name + ".png");
        ASSERT_TRUE(renderer->SaveScreenshotScaled(path, c.scale));
        PixelImage shot;
        ASSERT_TRUE(test_support::LoadPng(path, shot));
        EXPECT_EQ(shot.width(), c.width);
        EXPECT_EQ(shot.height(), c.height);
        // The squares' middles and the room between them, as on the screen.
        for (auto [sx, sy] : {std::pair{0.5f - 1 / 5.625f, 0.6f}, {0.5f + 1 / 5.625f, 0.4f}, {0.5f, 0.5f}}) {
            const Color32 big = rt::PixelAt(shot, sx * c.width, sy * c.height);
            const Color32 small = rt::PixelAt(before, sx * 270, sy * 480);
            EXPECT_TRUE(rt::Near(big, small)) << rt::Describe(big) << " vs " << rt::Describe(small);
        }
        EXPECT_TRUE(renderer->headless());
        const PixelImage after = Frame();
        EXPECT_EQ(after.width(), 270);
        EXPECT_EQ(after.height(), 480);
        EXPECT_LT(test_support::Compare(after, before, 8).shareOver, 0.001);
    }
}

TEST_F(ScaledScreenshotTest, AScaleOutOfRangeFallsBackToTwoAndNoDeviceFails) {
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();
    const std::string none = Shot("none.png");
    EXPECT_FALSE(renderer->SaveScreenshotScaled(none, 2));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "no renderer"));
    EXPECT_FALSE(std::filesystem::exists(none));

    InitDevice(100, 160);
    BuildScene();
    Frame();
    for (int scale : {0, 9}) {
        std::string name("fallback");
        name += std::to_string(scale);
        const std::string path = Shot(name + ".png");
        ASSERT_TRUE(renderer->SaveScreenshotScaled(path, scale));
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "out of 1..4; using 2"));
        PixelImage shot;
        ASSERT_TRUE(test_support::LoadPng(path, shot));
        EXPECT_EQ(shot.width(), 180); // the 9:16 content of 100x160 is 90x160
        EXPECT_EQ(shot.height(), 320);
    }
}

// In a window (the dummy video driver's, when there is one) the device is made again on the window.
TEST_F(ScaledScreenshotTest, InAWindowTheShotIsTwiceTheContentAndTheWindowKeepsItsRenderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("shot", 0, 0, 300, 480, SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    ASSERT_TRUE(renderer->Init(window, 0, 0, false));
    BuildScene();
    engine->Step();
    const std::string path = Shot("window.png");
    EXPECT_TRUE(renderer->SaveScreenshotScaled(path, 2));
    PixelImage shot;
    ASSERT_TRUE(test_support::LoadPng(path, shot));
    EXPECT_EQ(shot.width(), 540); // the content is 270x480 inside the 300x480 window
    EXPECT_EQ(shot.height(), 960);
    EXPECT_TRUE(renderer->initialised());
    EXPECT_FALSE(renderer->headless());
    engine->Step();
    renderer->Shutdown();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
