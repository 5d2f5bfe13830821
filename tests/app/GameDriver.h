#pragma once
// The real game, started as a player starts it and driven through the scripted pointer: the fixture of
// the whole-game tests. It launches the game headless (a fresh data folder, the renderer at the given
// size), waits for the gameplay scene to come out of its fade, and taps buttons by name.
#include <gtest/gtest.h>

#include <vector>

#include "../startup/SaveFolderFixture.h"
#include "FreshInstall.h"
#include "GameContent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/ToppingController.h"
#include "gameplay/WaterSpawner.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

class GameDriver : public ::testing::Test {
protected:
    // Before the case's own SetUp, which may set switches and preferences for its launch.
    GameDriver() { StartAsAFreshInstall(); }
    // Launches the game and waits until its first screen has faded in.
    void Launch(int width = 540, int height = 960) {
        // The game's random draws (a buffet's glass, where toppings drop in) are the same every run.
        engine::Random::InitState(2027);
        ToppingController::Random().seed(2027);
        ASSERT_TRUE(engine.Module<engine::Renderer>().Init(nullptr, width, height));
        app::RegisterGameContent();
        auto* ready = engine::Assets::Get<VoidEventChannelSO>("SceneReadyChannel");
        ASSERT_NE(ready, nullptr);
        ready->OnEventRaised.Add([this] { ++readyCount; });
        ASSERT_NE(engine::SceneManager::LoadScene(app::FirstScene(), engine::LoadSceneMode::Single), nullptr);
        ASSERT_TRUE(engine.RunUntil([this] { return readyCount > 0; }, 600));
        engine.RunFrames(40); // the fade-in
    }
    void TearDown() override {
        engine::ScriptedInput::Clear();
        engine::Preferences::Unload(); // the data folder goes with the case
    }

    static engine::Vector2 CentreOf(engine::SceneObject* o) {
        engine::Rect r = o->GetComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // A tap on a UI object (the click lands on the third frame), then `after` more frames.
    void Tap(engine::SceneObject* o, int after = 20) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name();
        engine::ScriptedInput::Tap(CentreOf(o), 2);
        engine.RunFrames(3 + after);
    }
    // The same for the active object of that name.
    void Tap(const char* name, int after = 20) {
        engine::SceneObject* o = engine::SceneObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        Tap(o, after);
    }
    // Holds the colour button `index` for `frames`, then lets go.
    void Hold(int index, int frames) {
        auto buttons = Buttons();
        ASSERT_GT(static_cast<int>(buttons.size()), index);
        engine::ScriptedInput::MouseDown(0, CentreOf(buttons[static_cast<std::size_t>(index)]->gameObject()));
        engine::ScriptedInput::MouseUp(0, frames);
        engine.RunFrames(frames + 2);
    }

    static int ActiveDrops() {
        int n = 0;
        for (auto* e : engine::FindObjectsOfType<Brimflow::Brimflow_Spawner>())
            for (const auto& d : e->WaterDropsObjects)
                n += d && d->Active();
        return n;
    }
    static std::vector<WaterSpawner*> Buttons() { return engine::FindObjectsOfType<WaterSpawner>(); }

    SaveFolder folder;
    engine::Engine engine;
    int readyCount = 0;
};
