#pragma once
// A small gameplay scene run headless at 1/60 s frames: the save record, the game's audio managers, the
// gameplay rig, the colour buttons, the camera utilities and an event system that reads the scripted
// mouse (so presses go through the UI exactly as a player's would).
#include <gtest/gtest.h>

#include <vector>

#include "GameplayWorld.h"
#include "WaterContent.h"
#include "audio/AudioManager.h"
#include "audio/AudioSetup.h"
#include "audio/SoundEmitter.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/WaterController.h"
#include "gameplay/WaterSpawner.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "startup/DataManager.h"

namespace gameplay_test {

class GameplaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        engine.Module<engine::InputModule>();
        ASSERT_TRUE(engine.Module<engine::Renderer>().Init(nullptr, 540, 960));
        engine.Module<engine::UISystem>();
        engine::Input::SetScreenSize(engine::Screen::width(), engine::Screen::height());
        RegisterAudioContent();
        ASSERT_TRUE(EnsureAudioAssets());
        auto* ready = engine::Assets::Create<VoidEventChannelSO>("TestGameplayReady");
        engine::SceneManager::SetBuildList({{"TestGameplay"}});
        engine::SceneManager::RegisterBuilder("TestGameplay", [this, ready](engine::Scene& s) {
            s.CreateObject("DataManager")->AddComponent<DataManager>();
            AddAudioManagers(s, ready);
            rig = app::BuildGameplayRig(s);
            app::BuildColourButtons(s, rig);
            app::BuildCameraUtilities(s, rig);
            s.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        });
        scene = engine::SceneManager::LoadScene("TestGameplay");
        ASSERT_NE(scene, nullptr);
        engine.Step();
        water = WaterController::I();
        ASSERT_NE(water, nullptr);
        audio = engine::FindObjectOfType<AudioManager>();
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override { engine::ScriptedInput::Clear(); }

    void Frames(int n) { engine.RunFrames(n); }

    // The first `n` colours of the palette.
    static std::vector<engine::Color> Colours(int n) {
        const auto& p = app::DrinkPalette();
        return {p.begin(), p.begin() + n};
    }
    // Where a colour button is on the screen (after the UI has laid it out).
    engine::Vector2 ScreenOf(const WaterSpawner* button) const {
        engine::UISystem::Find()->Layout();
        return button->GetComponent<engine::RectTransform>()->screenRect().center();
    }
    static int ActiveDrops(const WaterSpawner* button) {
        int n = 0;
        for (const auto& d : button->_spawner->WaterDropsObjects)
            n += d && d->Active();
        return n;
    }
    // Puts every drop of a button's pool in play without pouring.
    static void PutEveryDropInPlay(const WaterSpawner* button) {
        for (const auto& d : button->_spawner->WaterDropsObjects)
            if (d) d->setActive(true);
    }
    // The sound playing under a key, or null.
    SoundEmitter* Playing(const AudioCueKey& key) const {
        SoundEmitterVault::Emitters emitters;
        if (!audio->soundEmitterVault().Get(key, emitters) || emitters.empty() || !emitters[0])
            return nullptr;
        return emitters[0]->IsPlaying() ? emitters[0].get() : nullptr;
    }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    app::GameplayRig rig;
    WaterController* water = nullptr;
    AudioManager* audio = nullptr;
};

} // namespace gameplay_test
