// The font file is read like every other game file: a FIFO or a link to a device named by BRIMFUL_FONT
// is passed over with a warning (a FIFO would block the start for ever, /dev/zero would never end),
// and an ordinary font file named there is the one used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "engine/core/Debug.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class FontFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ClearRecent();
        std::string pattern = (fs::temp_directory_path() / "brimful-font-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        Font::CloseAll(); // the sizes a case opened, and SDL_ttf with them
        unsetenv("BRIMFUL_FONT");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string root_;
};

TEST_F(FontFileTest, WhatIsNotARegularFileIsPassedOverWithAWarning) {
    std::string installed;
    const std::string fallback = Font::Locate(installed);
    ASSERT_FALSE(fallback.empty()) << "no font installed";

    struct Case {
        const char* name;
        const char* kind;
    } cases[] = {{"fifo.ttf", "a FIFO"}, {"zero.ttf", "a character device"}, {"folder.ttf", "a folder"}};
    ASSERT_EQ(mkfifo((root_ + "/fifo.ttf").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", root_ + "/zero.ttf");
    fs::create_directory(root_ + "/folder.ttf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Debug::ClearRecent();
        const std::string named = root_ + "/" + c.name;
        setenv("BRIMFUL_FONT", named.c_str(), 1);
        std::string bytes;
        EXPECT_EQ(Font::Locate(bytes), fallback);
        EXPECT_EQ(bytes, installed);
        EXPECT_EQ(Debug::Count(LogLevel::Warning, named), 1u);
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, std::string("not a regular file (") + c.kind + ")"));
    }
}

TEST_F(FontFileTest, AFontFileNamedByTheVariableIsReadWhole) {
    std::string installed;
    const std::string fallback = Font::Locate(installed);
    ASSERT_FALSE(fallback.empty()) << "no font installed";
    const std::string copy = root_ + "/mine.ttf";
    fs::copy_file(fallback, copy);
    setenv("BRIMFUL_FONT", copy.c_str(), 1);
    std::string bytes;
    EXPECT_EQ(Font::Locate(bytes), copy);
    EXPECT_EQ(bytes, installed);
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "BRIMFUL_FONT"));
    // And what the game opens from those bytes measures text.
    EXPECT_GT(Font::Measure("Brimful", 40).x, 40);
}

} // namespace
