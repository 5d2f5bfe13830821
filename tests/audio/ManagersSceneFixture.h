#pragma once
// The game's own audio wiring in a small managers scene: a data manager holding the save record, then
// everything AddAudioManagers puts there, over the assets in assets/audio. Its scene-ready channel is the
// test's to raise.
#include <gtest/gtest.h>

#include <functional>

#include "audio/AudioManager.h"
#include "audio/AudioSetup.h"
#include "audio/SoundManager.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "foundation/VoidEventChannelSO.h"
#include "startup/DataManager.h"

namespace audio_test {

class ManagersSceneFixture : public ::testing::Test {
protected:
    // Builds and loads the scene; `record` may change the save record before anything reads it.
    void LoadManagers(const std::function<void(SaveData&)>& record = {}) {
        RegisterAudioContent();
        ASSERT_TRUE(EnsureAudioAssets());
        sceneReady = engine::Assets::Create<VoidEventChannelSO>("TestSceneReady");
        engine::SceneManager::SetBuildList({{"Managers"}});
        engine::SceneManager::RegisterBuilder("Managers", [this, record](engine::Scene& scene) {
            // No save system: the record lives in memory only, which is all these tests need.
            auto* data = scene.CreateObject("DataManager")->AddComponent<DataManager>();
            if (record) record(data->saveData());
            AddAudioManagers(scene, sceneReady);
        });
        scene = engine::SceneManager::LoadScene("Managers");
        ASSERT_NE(scene, nullptr);
        engine.Step(); // start-up
        manager = engine::FindObjectOfType<AudioManager>();
        ASSERT_NE(manager, nullptr);
    }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    VoidEventChannelSO* sceneReady = nullptr;
    AudioManager* manager = nullptr;
};

} // namespace audio_test
