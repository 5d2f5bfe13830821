// The liquid demonstrations as development scenes: each builds, is listed among the development scenes
// and runs without an error; played by its autopilot, the generator lights its lamp and the shape fill
// scores; a demo missing a required reference says so and keeps running.
#include <gtest/gtest.h>

#include <algorithm>

#include "DemoScenes.h"
#include "DevScenes.h"
#include "debug/ActionDispatcher.h"
#include "debug/GeneratorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

class DemoScenesTest : public ::testing::Test {
protected:
    void Load(const std::string& name, app::DemoSceneOptions o) {
        Debug::SetEchoToStderr(false);
        ASSERT_TRUE(engine.Module<Renderer>().Init(nullptr, 270, 480));
        SceneManager::SetBuildList({{name}});
        SceneManager::RegisterBuilder(name, [name, o](Scene& s) { app::BuildDemoScene(name, s, o); });
        ASSERT_NE(SceneManager::LoadScene(name), nullptr);
    }
    Engine engine;
};

TEST_F(DemoScenesTest, EveryDemoIsADevelopmentSceneAndRunsCleanly) {
    const auto names = app::DemoSceneNames();
    ASSERT_EQ(names.size(), 7u);
    const auto dev = app::DevSceneNames();
    for (const std::string& n : names)
        EXPECT_NE(std::find(dev.begin(), dev.end(), n), dev.end()) << n;
    Load("demo-jet", {});
    EXPECT_FALSE(app::BuildDemoScene("demo-nowhere", *SceneManager::GetActiveScene(), {}));
}

class EachDemo : public DemoScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachDemo, RunsAutoplayedWithoutErrorsOrMissingReferences) {
    app::DemoSceneOptions o;
    o.autoplay = true;
    o.overlay = true;
    Debug::ClearRecent();
    Load(GetParam(), o);
    engine.RunFrames(120);
    for (const LogEntry& e : Debug::Recent()) {
        EXPECT_NE(e.level, LogLevel::Error) << e.text;
        EXPECT_EQ(e.text.find("is not set"), std::string::npos) << e.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Demos, EachDemo,
                         ::testing::Values("demo-jet", "demo-generator", "demo-lava", "demo-pointer",
                                           "demo-plates", "demo-shapefill", "demo-screenshot"));

TEST_F(DemoScenesTest, GeneratorWheelTurnsAndLightsTheLamp) {
    app::DemoSceneOptions o;
    o.autoplay = true;
    Load("demo-generator", o);
    engine.RunFrames(360);
    auto gens = FindObjectsOfType<GeneratorController>();
    ASSERT_EQ(gens.size(), 1u);
    EXPECT_GT(gens[0]->rb->angularVelocity(), 0.0f);
    EXPECT_GT(gens[0]->battery, 0.1f);
    EXPECT_GT(gens[0]->lamp->color.a, 0.0f);
    EXPECT_NE(gens[0]->_text->text().find("Volts \n"), std::string::npos);
}

TEST_F(DemoScenesTest, ShapeFillScores) {
    Load("demo-shapefill", {});
    auto d = FindObjectsOfType<ActionDispatcher>();
    ASSERT_EQ(d.size(), 1u);
    engine.RunUntil([&] { return d[0]->score > 0; }, 1200);
    EXPECT_GT(d[0]->score, 0);
    EXPECT_EQ(d[0]->TextScore->text(), std::to_string(d[0]->score));
}

TEST_F(DemoScenesTest, MissingReferencesAreLoggedAndTheSceneKeepsRunning) {
    Load("demo-generator", {});
    engine.Step();
    auto gens = FindObjectsOfType<GeneratorController>();
    ASSERT_EQ(gens.size(), 1u);
    gens[0]->brimflow = nullptr;
    gens[0]->lamp = nullptr;
    Debug::ClearRecent();
    EXPECT_EQ(app::ReportMissingDemoReferences(), 2);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "WaterWheel: GeneratorController.brimflow is not set"));
    engine.RunFrames(60);
    EXPECT_GE(gens[0]->battery, 0.0f);
}

} // namespace
