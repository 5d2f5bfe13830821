// The size an SVG declares is checked before anything is rasterised: a picture too large to rasterise
// is a broken sprite (magenta checker, one error line), never an allocation that aborts the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgHeader.h"

using namespace engine;

namespace {

std::string Svg(const std::string& attributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
           "><rect width=\"10\" height=\"10\" fill=\"#f00\"/></svg>";
}

TEST(SvgSize, TooLargeAPictureIsABrokenSprite) {
    Engine engine;
    const char* huge[] = {
        "width=\"99999999\" height=\"99999999\"",
        "width=\"20000\" height=\"10\"",
        "viewBox=\"0 0 99999999 99999999\"",
        "width=\"200in\" height=\"1\"",
        "width=\"1e9\" height=\"1e9\"",
        "width=\"99999999\" viewBox=\"0 0 10 10\"",
        "height=\"99999999\" viewBox=\"0 0 10 10\"",
    };
    for (const char* attributes : huge) {
        SCOPED_TRACE(attributes);
        Debug::ClearRecent();
        auto s = Sprite::FromSvg(Svg(attributes), "huge.svg");
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_EQ(Debug::Count(LogLevel::Error, "Sprite file broken: huge.svg"), 1u);
    }
    // The game's largest real picture is far inside the limit.
    auto fine = Sprite::FromSvg(Svg("width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\""), "fine.svg");
    EXPECT_FALSE(fine->isPlaceholder());
    EXPECT_FLOAT_EQ(fine->rect().width, 1080);
}

// A name that holds no regular file is never read (a FIFO would wait for a writer forever).
TEST(SvgSize, ASpriteThatIsNoFileIsAPlaceholderWithTheReason) {
    Engine engine;
    Debug::ClearRecent();
    const std::string fifo = std::string(BRIMFUL_TEST_BINARY_DIR) + "/fifo_sprite.svg";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    auto s = Sprite::Load(fifo);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(
        Debug::Count(LogLevel::Error, "Sprite file missing: " + fifo + " (not a regular file (a FIFO))"), 1u);
    std::remove(fifo.c_str());
}

TEST(SvgSize, TheHeaderStatesTheSizeThePictureWillHave) {
    struct Case {
        const char* attributes;
        double width, height; // 0: no size the header states
    } cases[] = {
        {"width=\"64\" height=\"32\"", 64, 32},
        {"width=\"64px\" height='32px' viewBox=\"0 0 10 10\"", 64, 32},
        {"viewBox=\"0 0 300 440\"", 300, 440},
        {"viewBox=\"0,0,30,44\"", 30, 44},
        {"width=\"1in\" height=\"72pt\"", 96, 96},
        {"width=\"100%\" height=\"100%\" viewBox=\"0 0 50 60\"", 50, 60},
        {"width=\"1em\" height=\"2.5e1\"", 16, 25},
        // A side without its attribute is the viewBox's; the loader does the same.
        {"width=\"99999999\" viewBox=\"0 0 10 10\"", 99999999, 10},
        {"width=\"50\"", 0, 0},
        {"width=\"abc\" height=\"10\"", 0, 0},
        {"width=\"0x10\" height=\"10\" viewBox=\"0 0 10 10\"", 0, 0},
        {"width=\"inf\" height=\"10\"", 0, 0},
        {"width=\"900%\" height=\"100%\" viewBox=\"0 0 10 10\"", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        SvgHeader h = SvgHeader::Read(Svg(c.attributes));
        EXPECT_EQ(h.statesSize, c.width > 0);
        if (c.width > 0) {
            EXPECT_DOUBLE_EQ(h.width, c.width);
            EXPECT_DOUBLE_EQ(h.height, c.height);
        }
    }
    EXPECT_FALSE(SvgHeader::Read("<svg width=\"10\" height=\"10\"").statesSize); // the tag never closes
    EXPECT_FALSE(SvgHeader::Read("no picture here").statesSize);
}

TEST(SvgSize, RasterSizesAreCappedKeepingTheProportions) {
    int w = 100000, h = 50000;
    SvgHeader::CapRasterSize(w, h);
    EXPECT_EQ(w, SvgHeader::MaxSide);
    EXPECT_EQ(h, SvgHeader::MaxSide / 2);
    w = 300, h = 200;
    SvgHeader::CapRasterSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    w = 1, h = 1000000;
    SvgHeader::CapRasterSize(w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, SvgHeader::MaxSide);
}

} // namespace
