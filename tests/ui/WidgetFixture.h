#pragma once
// One launch of the game as far as the widgets care: a data manager over a save file in a fresh data
// folder, the audio managers over the game's audio assets, the game state with its coin channel, and a
// canvas for the widgets. Quitting and launching again gives a new engine over the same folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "audio/AudioSetup.h"
#include "audio/SoundEmitter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/FloatEventChannelSO.h"
#include "foundation/VoidEventChannelSO.h"
#include "startup/DataManager.h"
#include "startup/GamePlayManager.h"
#include "startup/SaveFolderFixture.h"
#include "startup/SaveSystem.h"

namespace uitest {

class WidgetTest : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }

    // Starts the game's managers; a save file planted beforehand is what they load.
    void Launch() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->setFrameDelta(1.0 / 60.0);
        engine::Debug::ClearRecent();
        RegisterAudioContent();
        ASSERT_TRUE(EnsureAudioAssets());
        auto* saves = engine::Assets::Create<SaveSystem>("SaveSystem");
        coinChannel = engine::Assets::Create<VoidEventChannelSO>("ChangeCoinChannel");
        auto* ready = engine::Assets::Create<VoidEventChannelSO>("SceneReady");
        engine::SceneManager::SetBuildList({{"Managers"}});
        engine::SceneManager::RegisterBuilder("Managers", [this, saves, ready](engine::Scene& s) {
            s.CreateObject("DataManager")->AddComponent<DataManager>()->_saveSystem = saves;
            AddAudioManagers(s, ready);
            game = s.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
            game->_onChangeCoin = coinChannel;
            canvas = s.CreateObject("Canvas")->AddComponent<engine::Canvas>();
        });
        ASSERT_NE(engine::SceneManager::LoadScene("Managers"), nullptr);
        engine->Step(); // start-up
        audio = engine::FindObjectOfType<AudioManager>();
        ASSERT_NE(audio, nullptr);
        engine::Haptics::ClearRecorded();
    }
    void Quit() { engine->SendApplicationQuit(); }
    void PlantSave(const SaveData& record) { folder.Plant("save.mygame", record.ToJson()); }
    SaveData& Record() { return DataManager::I()->saveData(); }
    void Frames(int n) { engine->RunFrames(n); }

    engine::SceneObject* UiObject(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create(name, parent ? parent : canvas->gameObject());
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    static FloatEventChannelSO* VolumeChannel(const char* name) {
        return engine::Assets::Get<FloatEventChannelSO>(name);
    }
    // Click sounds playing right now.
    static int ClicksPlaying() {
        int n = 0;
        for (SoundEmitter* e : engine::FindObjectsOfType<SoundEmitter>())
            if (e->IsPlaying() && e->GetClip() && e->GetClip()->name() == "click") ++n;
        return n;
    }
    static int Haptics() { return static_cast<int>(engine::Haptics::Recorded().size()); }

    SaveFolder folder;
    std::unique_ptr<engine::Engine> engine;
    VoidEventChannelSO* coinChannel = nullptr;
    GamePlayManager* game = nullptr;
    engine::Canvas* canvas = nullptr;
    AudioManager* audio = nullptr;
};

} // namespace uitest
