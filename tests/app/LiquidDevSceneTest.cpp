// The liquid development scene's keys, read through the input module as the host delivers them: a tap
// quicker than a frame (pressed and released between two frames) counts as much as a held key.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include "LiquidDevScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "liquid/MetaballParticleClass.h"

using namespace engine;
using Brimflow::Brimflow_Spawner;
using Style = Brimflow_Spawner::EnumTypes;

namespace {

class LiquidDevSceneKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        ASSERT_TRUE(engine.Module<Renderer>().Init(nullptr, 270, 480));
        app::LiquidDevOptions o;
        o.colours = 2;
        o.totalDrops = 20;
        o.pourOnStart = false;
        SceneManager::SetBuildList({{app::kLiquidDevSceneName}});
        SceneManager::RegisterBuilder(app::kLiquidDevSceneName,
                                      [o](Scene& s) { app::BuildLiquidDevScene(s, o); });
        ASSERT_NE(SceneManager::LoadScene(app::kLiquidDevSceneName), nullptr);
        engine.RunFrames(2);
        emitters = FindObjectsOfType<Brimflow_Spawner>();
        ASSERT_EQ(emitters.size(), 2u);
    }
    // A key pressed and released as the host hands over SDL's events, both before the next frame.
    static void QuickTap(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            Input::HandleSdlEvent(e);
        }
    }
    bool AllStyled(Style s) const {
        for (const Brimflow_Spawner* e : emitters)
            if (e->BrimflowType != s) return false;
        return true;
    }
    int InUse() const {
        int n = 0;
        for (const Brimflow_Spawner* e : emitters)
            for (const auto& d : e->WaterDropsObjects)
                n += d && d->Active();
        return n;
    }

    Engine engine;
    std::vector<Brimflow_Spawner*> emitters;
};

} // namespace

TEST_F(LiquidDevSceneKeysTest, TapsQuickerThanAFramePickTheStyle) {
    ASSERT_TRUE(AllStyled(Style::Regular));
    const struct {
        SDL_Keycode key;
        Style want;
    } taps[] = {
        {SDLK_2, Style::Refracting},   {SDLK_5, Style::Refract_Glossy}, {SDLK_TAB, Style::Regular},
        {SDLK_TAB, Style::Refracting}, {SDLK_4, Style::Glossy},         {SDLK_1, Style::Regular},
    };
    for (const auto& t : taps) {
        QuickTap(t.key);
        engine.RunFrames(2); // the press lands on the next frame, its release on the one after
        EXPECT_TRUE(AllStyled(t.want)) << SDL_GetKeyName(t.key);
    }
    // A key held over several frames acts once, on its press.
    ScriptedInput::KeyDown(KeyCode::Alpha3);
    ScriptedInput::KeyUp(KeyCode::Alpha3, 5);
    engine.RunFrames(1);
    EXPECT_TRUE(AllStyled(Style::Toon));
    ScriptedInput::KeyDown(KeyCode::Tab);
    engine.RunFrames(4);
    EXPECT_TRUE(AllStyled(Style::Glossy));
    ScriptedInput::KeyUp(KeyCode::Tab);
    engine.RunFrames(2);
    EXPECT_TRUE(AllStyled(Style::Glossy));
}

TEST_F(LiquidDevSceneKeysTest, TapsQuickerThanAFramePourAgainAndSwitchBlending) {
    ASSERT_EQ(InUse(), 0);
    QuickTap(SDLK_r);
    engine.RunFrames(4);
    EXPECT_GT(InUse(), 0);
    for (const Brimflow_Spawner* e : emitters)
        EXPECT_TRUE(e->IsSpawning());

    const bool before = emitters[0]->Blending;
    QuickTap(SDLK_b);
    engine.RunFrames(2);
    for (const Brimflow_Spawner* e : emitters) {
        EXPECT_EQ(e->Blending, !before);
        for (const auto& d : e->WaterDropsObjects)
            EXPECT_EQ(d->BlendingColor, !before);
    }
}
