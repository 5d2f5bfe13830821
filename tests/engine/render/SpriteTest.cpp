// Sprites from SVG files: size from the file, rasterised at the size drawn, placeholders for missing or
// broken files with one error naming the file.
#include "RenderTestSupport.h"

#include <fstream>

using namespace engine;

namespace {

class SpriteTest : public rt::RenderTest {};

TEST_F(SpriteTest, SizeAndBoundsComeFromTheFileAndPixelsPerUnit) {
    auto s = Sprite::Load("sprites/rounded_panel.svg", 100.0f, {0, 0});
    ASSERT_FALSE(s->isPlaceholder());
    EXPECT_FLOAT_EQ(s->rect().width, 200);
    EXPECT_FLOAT_EQ(s->rect().height, 120);
    EXPECT_FLOAT_EQ(s->size().x, 2.0f);
    EXPECT_FLOAT_EQ(s->bounds().min().x, 0.0f);
    EXPECT_FLOAT_EQ(s->bounds().max().y, 1.2f);
    // Loads are shared.
    EXPECT_EQ(Sprite::Load("sprites/rounded_panel.svg", 100.0f, {0, 0}), s);
}

TEST_F(SpriteTest, MissingAndBrokenFilesGiveAPlaceholderAndOneErrorEach) {
    Debug::ClearRecent();
    auto missing = Sprite::Load("sprites/no_such_sprite.svg");
    auto again = Sprite::Load("sprites/no_such_sprite.svg");
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(missing, again);
    EXPECT_EQ(Debug::Count(LogLevel::Error, "sprites/no_such_sprite.svg"), 1u);

    std::string path = std::string(BRIMFUL_TEST_BINARY_DIR) + "/broken_sprite.svg";
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=";
    auto broken = Sprite::Load(path);
    EXPECT_TRUE(broken->isPlaceholder());
    EXPECT_EQ(Debug::Count(LogLevel::Error, "broken_sprite.svg"), 1u);
}

TEST_F(SpriteTest, PlaceholderDrawsAMagentaChecker) {
    InitDevice();
    MakeCamera();
    auto* o = SceneObject::Create("Missing");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load("sprites/missing_for_draw.svg", 32.0f); // 64 px = 2 units = 192 screen px
    PixelImage img = Frame();
    int magenta = 0, black = 0;
    for (int y = 400; y < 560; y += 4)
        for (int x = 190; x < 350; x += 4) {
            Color32 c = rt::PixelAt(img, static_cast<float>(x), static_cast<float>(y));
            magenta += rt::Near(c, {255, 0, 255, 255});
            black += rt::Near(c, {0, 0, 0, 255});
        }
    EXPECT_GT(magenta, 300);
    EXPECT_GT(black, 300);
}

TEST_F(SpriteTest, RasterisedOnceAtTheSizeOnScreen) {
    InitDevice();
    Camera* cam = MakeCamera();
    auto* sr = MakeSquare({0, 0, 0}, Color::white(), 1.0f); // 1 unit = 96 px
    sr->sprite = Sprite::FromSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\"><rect "
                                 "width=\"64\" height=\"32\" "
                                 "fill=\"#fff\"/></svg>",
                                 "wide", 64.0f);
    engine->Step();
    EXPECT_EQ(sr->sprite->rasterWidth(), 96);
    EXPECT_EQ(sr->sprite->rasterHeight(), 48);
    // Drawing smaller keeps the raster; drawing much larger makes a larger one.
    cam->orthographicSize = 10;
    engine->Step();
    EXPECT_EQ(sr->sprite->rasterWidth(), 96);
    cam->orthographicSize = 2.5f;
    engine->Step();
    EXPECT_EQ(sr->sprite->rasterWidth(), 192);
}

TEST_F(SpriteTest, ColourFlipAndPivotPlaceThePicture) {
    InitDevice();
    MakeCamera();
    // Both drawing paths: direct into the headless image, and through SDL (what windows use).
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "through SDL");
        renderer->setDirectDrawing(direct);
        // A sprite whose left half is red and right half blue, pivot at its left edge.
        auto sprite = Sprite::FromSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                                      "<rect width=\"32\" height=\"64\" fill=\"#f00\"/>"
                                      "<rect x=\"32\" width=\"32\" height=\"64\" fill=\"#00f\"/></svg>",
                                      "halves", 32.0f, {0, 0.5f});
        auto* o = SceneObject::Create("Halves");
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        // Spans x 0..2 units = pixels 270..462.
        PixelImage img = Frame();
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 300, 480), {255, 0, 0, 255}));
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 430, 480), {0, 0, 255, 255}));
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 250, 480), {0, 0, 0, 255}));
        sr->flipX = true; // mirrored about the pivot: now x -2..0
        img = Frame();
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 240, 480), {255, 0, 0, 255}));
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 100, 480), {0, 0, 255, 255}));
        sr->flipX = false;
        sr->color = {1, 1, 1, 0.5f};
        img = Frame();
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 300, 480), {128, 0, 0, 255}, 8));
        // Rotated a quarter turn: the red half is now below the pivot.
        sr->color = Color::white();
        o->transform()->setRotation(Quaternion::Euler(0, 0, -90));
        img = Frame();
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270, 440), {255, 0, 0, 255}));
        EXPECT_TRUE(rt::Near(rt::PixelAt(img, 270, 310), {0, 0, 255, 255}));
        Object::DestroyImmediate(o);
    }
}

} // namespace
