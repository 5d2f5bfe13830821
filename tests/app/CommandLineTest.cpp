// The game's command line.
#include <gtest/gtest.h>

#include "CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    auto cl = ParseCommandLine({"--headless", "--frames", "120", "--screenshot", "out.png", "--scene",
                                "liquid", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(cl.error.empty());
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    EXPECT_EQ(cl.screenshot, "out.png");
    EXPECT_EQ(cl.scene, "liquid");
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
    EXPECT_EQ(ParseCommandLine({}).frames, -1);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames", "12x"}, "whole number"},
        {{"--screenshot", "--headless"}, "--screenshot needs a value"},
        // An empty folder name would silently fall back to the per-user folder.
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        // Empty names would mean no scene and no file at all.
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        // Zero frames draw nothing to take a picture of.
        {{"--frames", "0", "--screenshot", "out.png"}, "--screenshot needs at least one frame"},
        {{"--screenshot", "out.png", "--frames", "0"}, "--screenshot needs at least one frame"},
    };
    for (const Case& c : cases) {
        auto cl = ParseCommandLine(c.args);
        EXPECT_NE(cl.error.find(c.error), std::string::npos) << cl.error;
    }
}

// "--frames 0" quits before the first frame, as the usage says ("quit after N frames").
TEST(CommandLine, ZeroFramesIsAFrameLimitOfNone) {
    auto cl = ParseCommandLine({"--headless", "--frames", "0"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_EQ(cl.frames, 0);
    EXPECT_NE(app::Usage().find("--frames N         quit after N frames"), std::string::npos);
}
