// The frame-rate overlay: the smoothing rule (starts high, frozen at time scale 0, not measured while
// off), the start-up sizes it keeps, the lines it draws, and the Reload button taking the press.
#include <gtest/gtest.h>

#include <cmath>

#include "debug/FPSDisplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayGUI.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

class FPSDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setFrameDelta(1.0 / 60.0);
        engine.Module<Renderer>().Init(nullptr, 540, 960);
        auto* cam = SceneObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        fps = SceneObject::Create("Overlay")->AddComponent<FPSDisplay>();
    }
    Engine engine;
    FPSDisplay* fps = nullptr;
};

TEST_F(FPSDisplayTest, SmoothedRateStartsHighApproachesTheFrameRateAndFreezesAtTimeScaleZero) {
    engine.Step();
    // One frame in: a tenth of the way from 0 to 1/60 s, which reads ten times the real rate.
    EXPECT_NEAR(fps->m_deltaTime, 0.1f / 60.0f, 1e-6f);
    EXPECT_NEAR(1.0f / fps->m_deltaTime, 600.0f, 0.5f);
    float expected = 0.1f / 60.0f;
    for (int i = 0; i < 59; ++i) {
        engine.Step();
        expected += (1.0f / 60.0f - expected) * 0.1f;
    }
    EXPECT_NEAR(fps->m_deltaTime, expected, 1e-6f);
    EXPECT_GT(1.0f / fps->m_deltaTime, 60.0f);
    engine.RunFrames(200);
    EXPECT_NEAR(1.0f / fps->m_deltaTime, 60.0f, 0.1f);

    engine.StepSeconds(0.5);
    const float afterSlowFrame = fps->m_deltaTime;
    Time::setTimeScale(0);
    engine.RunFrames(30);
    EXPECT_EQ(fps->m_deltaTime, afterSlowFrame);
    Time::setTimeScale(1);
    engine.Step();
    EXPECT_NE(fps->m_deltaTime, afterSlowFrame);
}

TEST_F(FPSDisplayTest, OffItNeitherMeasuresNorDraws) {
    fps->m_showDebug = false;
    engine.RunFrames(10);
    EXPECT_EQ(fps->m_deltaTime, 0.0f);
    EXPECT_TRUE(OverlayGUI::lastPass().empty());
}

TEST_F(FPSDisplayTest, KeepsItsStartUpSizesAndDrawsTheEnabledLines) {
    engine.RunFrames(3);
    EXPECT_EQ(fps->m_screen, Vector2(540, 960));
    EXPECT_EQ(fps->m_camera, Vector2(540, 960));
    EXPECT_EQ(fps->m_resolution, "540 x 960 @ 60Hz");
    EXPECT_EQ(fps->m_style.fontSize, 960 * 3 / 100);
    EXPECT_EQ(fps->m_rect1.width, 540 * 15 / 100.0f);
    engine.Module<Renderer>().Resize(960, 540);
    engine.RunFrames(2);
    EXPECT_EQ(fps->m_screen, Vector2(540, 960));

    const std::string text = fps->Text();
    EXPECT_EQ(text.find("fps\nquality High\ncamera\t= (540 x 960)\nscreen\t= (540 x 960)\nresolution \t= "
                        "(540 x 960 @ 60Hz)\n"),
              text.find("fps\n"));
    fps->m_showQuality = fps->m_showCameraSize = fps->m_showResolutionSize = false;
    EXPECT_EQ(fps->Text().find("quality"), std::string::npos);
    EXPECT_NE(fps->Text().find("screen\t= (540 x 960)"), std::string::npos);

    // The pass draws the label and the button; no button without m_showReload.
    const auto& items = OverlayGUI::lastPass();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text, "Reload");
    EXPECT_TRUE(items[1].button);
    fps->m_showReload = false;
    engine.Step();
    EXPECT_EQ(OverlayGUI::lastPass().size(), 1u);
}

TEST_F(FPSDisplayTest, ReloadButtonTakesThePressAndRestartsFromTheFirstScene) {
    int built = 0;
    SceneManager::RegisterBuilder("First", [&](Scene& s) {
        ++built;
        s.CreateObject("FirstThing");
    });
    SceneManager::SetBuildList({{"First"}});
    // A game button covering the whole screen, under the overlay.
    engine.Module<UISystem>();
    Input::SetScreenSize(540, 960);
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* under = SceneObject::Create("Under", canvas->gameObject());
    under->AddComponent<RectTransform>()->Stretch();
    under->AddComponent<Image>()->raycastTarget = true;
    int gamePresses = 0;
    under->AddComponent<Button>()->onPress.AddListener([&] { ++gamePresses; });
    engine.RunFrames(2);
    // Screen points have their origin at the bottom left: the button sits at the top left, and a press
    // there is the overlay's; a press elsewhere is not.
    EXPECT_TRUE(OverlayGUI::BlocksPointer({20, 960 - 20}));
    EXPECT_FALSE(OverlayGUI::BlocksPointer({400, 400}));
    ScriptedInput::Tap({400, 400});
    engine.RunFrames(3);
    EXPECT_EQ(gamePresses, 1);
    EXPECT_EQ(fps->reloads(), 0);
    ScriptedInput::MouseDown(0, {20, 960 - 20});
    engine.Step();
    EXPECT_EQ(fps->reloads(), 1);
    EXPECT_EQ(gamePresses, 1); // the game's button under the overlay's never saw that press
    ScriptedInput::MouseUp(0);
    engine.RunFrames(5);
    EXPECT_EQ(built, 1);
}

TEST_F(FPSDisplayTest, F1OverlaySurvivesSceneLoadsAndSwitchesOnAndOff) {
    FPSDisplay* f = FPSDisplay::ToggleOverlay();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->m_showDebug);
    SceneManager::RegisterBuilder("Other", [](Scene& s) { s.CreateObject("X"); });
    SceneManager::SetBuildList({{"Other"}});
    SceneManager::LoadScene("Other");
    engine.RunFrames(2);
    EXPECT_EQ(FPSDisplay::persistentOverlay(), f);
    EXPECT_FALSE(FPSDisplay::ToggleOverlay()->m_showDebug);
    EXPECT_TRUE(FPSDisplay::ToggleOverlay()->m_showDebug);
}

} // namespace
