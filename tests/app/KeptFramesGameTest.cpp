// The liquid keeps its last frame and draws again only what changed (the drops' texture pass, the
// shader's tiles and, headless, the screen's tiles). In the real game, through a pour that runs over the rim
// and splashes, every frame must be the one a full drawing gives: each checked frame is drawn a second time
// with both kept paths off and the two screens compared, with direct drawing (headless) and with SDL's own
// (windows).
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/RetainedPass.h"
#include "liquid/MetaballShader.h"

using namespace engine;

namespace {

class KeptFramesGameTest : public GameDriver, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        RetainedPass::enabled = true;
        Brimflow::MetaballShader::reuseUnchangedTiles = true;
        Renderer::redrawChangesOnly = redrawChangesOnly_;
        GameDriver::TearDown();
    }
    const bool redrawChangesOnly_ = Renderer::redrawChangesOnly;
    // Launches the game, draws directly or through SDL, and opens DIY's first recipe: its colour buttons.
    std::vector<WaterSpawner*> OpenDiyGlass(bool direct) {
        Launch();
        engine.Module<Renderer>().setDirectDrawing(direct);
        Tap("BtnDIY");
        Tap("Recipe0");
        return Buttons();
    }

    // Draws the current state again in full and counts the pixels that differ from the kept frame.
    int DifferenceFromFullDrawing() {
        Renderer& renderer = engine.Module<Renderer>();
        PixelImage kept, full;
        EXPECT_TRUE(renderer.ReadScreen(kept));
        RetainedPass::enabled = false;
        Brimflow::MetaballShader::reuseUnchangedTiles = false;
        Renderer::redrawChangesOnly = false;
        const bool skipping = renderer.skipUnchangedFrames();
        renderer.setSkipUnchangedFrames(false);
        renderer.OnRender();
        EXPECT_TRUE(renderer.ReadScreen(full));
        RetainedPass::enabled = true;
        Brimflow::MetaballShader::reuseUnchangedTiles = true;
        Renderer::redrawChangesOnly = true;
        renderer.setSkipUnchangedFrames(skipping);
        int n = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                n += !(kept.at(x, y) == full.at(x, y));
        return n;
    }
};

TEST_P(KeptFramesGameTest, AnOverflowingPourDrawsAsInFull) {
    Renderer::redrawChangesOnly = true;
    std::vector<WaterSpawner*> buttons;
    ASSERT_NO_FATAL_FAILURE(buttons = OpenDiyGlass(GetParam()));
    // Two colours held long enough to fill the glass and run over, then the spill settles.
    ASSERT_GE(buttons.size(), 2u);
    ScriptedInput::MouseDown(0, CentreOf(buttons[0]->gameObject()));
    ScriptedInput::MouseUp(0, 150);
    int checked = 0;
    for (int frame = 0; frame < 520; ++frame) {
        if (frame == 152) {
            ScriptedInput::MouseDown(0, CentreOf(buttons[1]->gameObject()));
            ScriptedInput::MouseUp(0, 200);
        }
        engine.Step();
        if (frame % 13 != 0) continue;
        EXPECT_EQ(DifferenceFromFullDrawing(), 0) << "frame " << frame;
        ++checked;
    }
    EXPECT_EQ(checked, 40);
    EXPECT_GT(ActiveDrops(), 200); // a full glass; the rest ran over
}

// The home screen at rest leaves its frames out once they stop changing; the way there (the loading
// screen, the home screen coming in) and a tap that opens the recipe list draw every changed frame as
// a full drawing would.
TEST_P(KeptFramesGameTest, TheIdleHomeScreenSkipsItsFramesAndDrawsEveryChange) {
    Renderer::redrawChangesOnly = true;
    ASSERT_NO_FATAL_FAILURE(Launch());
    Renderer& renderer = engine.Module<Renderer>();
    renderer.setDirectDrawing(GetParam());
    renderer.setSkipUnchangedFrames(true);
    const int64_t before = renderer.skippedFrames();
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step();
        if (frame % 7 == 0) {
            EXPECT_EQ(DifferenceFromFullDrawing(), 0) << "frame " << frame;
        }
    }
    engine.RunFrames(3);
    const int64_t idle = renderer.skippedFrames();
    engine.RunFrames(30);
    EXPECT_EQ(renderer.skippedFrames() - idle, 30) << "the home screen at rest draws nothing";
    EXPECT_GT(idle, before);
    // Pressed: the button and the screens move, and those frames are drawn; then checked against full
    // drawing every few frames (a check draws in full, so the next frame draws too).
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY", 0));
    int drawn = 0;
    for (int frame = 0; frame < 12; ++frame) {
        engine.Step();
        drawn += renderer.lastFrameDrawn();
    }
    EXPECT_GE(drawn, 10);
    EXPECT_EQ(DifferenceFromFullDrawing(), 0);
    for (int frame = 0; frame < 40; ++frame) {
        engine.Step();
        if (frame % 4 == 3) {
            EXPECT_EQ(DifferenceFromFullDrawing(), 0) << "after the tap, frame " << frame;
        }
    }
}

// A glass poured in DIY and left to settle comes to rest: its frames are then left out as the home
// screen's are (a liquid that shivers draws, and in a window presents, every frame).
TEST_P(KeptFramesGameTest, ASettledGlassLeavesItsFramesOut) {
    std::vector<WaterSpawner*> buttons;
    ASSERT_NO_FATAL_FAILURE(buttons = OpenDiyGlass(GetParam()));
    Renderer& renderer = engine.Module<Renderer>();
    ASSERT_GE(buttons.size(), 1u);
    ScriptedInput::MouseDown(0, CentreOf(buttons[0]->gameObject()));
    ScriptedInput::MouseUp(0, 90);
    engine.RunFrames(600);
    ASSERT_GT(ActiveDrops(), 50);
    renderer.setSkipUnchangedFrames(true);
    engine.RunFrames(3);
    const int64_t before = renderer.skippedFrames();
    engine.RunFrames(60);
    EXPECT_EQ(renderer.skippedFrames() - before, 60);
}

INSTANTIATE_TEST_SUITE_P(DirectAndSdl, KeptFramesGameTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Direct" : "Sdl"; });

} // namespace
