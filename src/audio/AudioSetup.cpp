/*
 * Registers the audio asset types and the emitter template, loads the assets, and builds the four
 * sound objects of a scene from them. The order matters: types are registered before the directory
 * is loaded, and assets are loaded before they are looked up by name. AddAudioManagers runs that
 * chain through EnsureAudioAssets, which registers the types itself if they are still unknown.
 */
#include "audio/AudioSetup.h"

#include <string>

#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"
#include "audio/AudioManager.h"
#include "audio/HapticManager.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundEmitter.h"
#include "audio/SoundEmitterFactorySO.h"
#include "audio/SoundEmitterPoolSO.h"
#include "audio/SoundManager.h"
#include "audio/SoundTableSO.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/FloatEventChannelSO.h"
#include "foundation/FoundationAssetTypes.h"
#include "foundation/VoidEventChannelSO.h"

namespace {

// The null of a missing asset still reaches the caller, so wiring carries on and one run logs
// every asset that is absent.
template <class T> T* Need(const char* name) {
    T* asset = engine::Assets::Get<T>(name);
    if (!asset) engine::Debug::LogError(std::string("Audio wiring: the asset '") + name + "' is missing");
    return asset;
}

// Made inactive and switched on once wired, so the components wake with their data in place even when
// the scene is already running.
engine::SceneObject* WiredObject(engine::Scene& scene, const char* name) {
    engine::SceneObject* obj = scene.CreateObject(name);
    obj->SetActive(false);
    return obj;
}

} // namespace

void RegisterAudioContent() {
    RegisterFoundationAssetTypes();
    RegisterSoundCueAssetTypes();
    engine::AudioMixer::RegisterAssetType();
    engine::Assets::RegisterType<AudioCueEventChannelSO>("AudioCueEventChannelSO");
    engine::Assets::RegisterType<SoundEmitterFactorySO>("SoundEmitterFactorySO");
    engine::Assets::RegisterType<SoundEmitterPoolSO>("SoundEmitterPoolSO");
    engine::Assets::RegisterType<SoundTableSO>("SoundTableSO");

    engine::Resources::RegisterTemplate(audio_assets::EmitterTemplate, [](engine::SceneObject& root) {
        auto* source = root.AddComponent<engine::AudioSource>();
        // Emitters wait in a pool until a play is requested, so the source must not start by
        // itself on waking.
        source->setPlayOnAwake(false);
        root.AddComponent<SoundEmitter>();
    });
}

bool EnsureAudioAssets() {
    // The effects channel stands for the whole set: once it is found, the directory is not loaded
    // again.
    if (!engine::Assets::Find(audio_assets::SFXChannel)) {
        // One registered type is taken as proof that RegisterAudioContent has run, so it is not
        // run twice.
        if (!engine::Assets::IsTypeRegistered("AudioCueEventChannelSO")) RegisterAudioContent();
        engine::Assets::LoadDirectory(engine::Assets::DefaultFolder() + "/audio");
    }
    auto* mixer = engine::Assets::Get<engine::AudioMixer>(audio_assets::Mixer);
    if (!mixer) {
        engine::Debug::LogError(std::string("Audio wiring: the mixer '") + audio_assets::Mixer +
                                "' is missing");
        return false;
    }
    // Configurations that already have a group are skipped, so repeated calls keep earlier routes.
    // This also runs when the assets were loaded elsewhere beforehand.
    for (AudioConfigurationSO* config : engine::Assets::All<AudioConfigurationSO>())
        if (!config->OutputAudioMixerGroup) config->ResolveOutputGroup(*mixer);
    // Looked up afresh, because the load above may not have produced the channel.
    return engine::Assets::Find(audio_assets::SFXChannel) != nullptr;
}

void AddAudioManagers(engine::Scene& scene, VoidEventChannelSO* onSceneReady) {
    using namespace audio_assets;
    // The answer is not used here; the Need calls below log each missing asset by name.
    EnsureAudioAssets();

    engine::SceneObject* managerObj = WiredObject(scene, "AudioManager");
    auto* manager = managerObj->AddComponent<AudioManager>();
    manager->_pool = Need<SoundEmitterPoolSO>(EmitterPool);
    manager->_SFXEventChannel = Need<AudioCueEventChannelSO>(SFXChannel);
    manager->_musicEventChannel = Need<AudioCueEventChannelSO>(MusicChannel);
    manager->_onChangeMaster = Need<FloatEventChannelSO>(MasterVolumeChannel);
    manager->_onChangeMusic = Need<FloatEventChannelSO>(MusicVolumeChannel);
    manager->_onChangeSound = Need<FloatEventChannelSO>(SFXVolumeChannel);
    manager->audioMixer = Need<engine::AudioMixer>(Mixer);
    // Must follow the wiring: waking prewarms the pool, and enabling subscribes to the channels
    // once only, so a channel assigned later would go unheard.
    managerObj->SetActive(true);

    engine::SceneObject* musicObj = WiredObject(scene, "MusicPlayer");
    auto* music = musicObj->AddComponent<MusicPlayer>();
    music->_onSceneReady = onSceneReady;
    music->_playMusicOn = Need<AudioCueEventChannelSO>(MusicChannel);
    music->_musicTrack = Need<AudioCueSO>(MusicTrack);
    music->_audioConfig = Need<AudioConfigurationSO>(MusicConfig);
    if (!onSceneReady) engine::Debug::LogWarning("Audio wiring: the music player has no scene-ready channel");
    musicObj->SetActive(true);

    engine::SceneObject* soundObj = WiredObject(scene, "SoundManager");
    auto* sound = soundObj->AddComponent<SoundManager>();
    // Without a table the SoundManager is still added, only unconfigured.
    if (SoundTableSO* table = Need<SoundTableSO>(SoundTable)) sound->Configure(*table);
    soundObj->SetActive(true);

    engine::SceneObject* hapticObj = WiredObject(scene, "HapticManager");
    hapticObj->AddComponent<HapticManager>();
    hapticObj->SetActive(true);
}
