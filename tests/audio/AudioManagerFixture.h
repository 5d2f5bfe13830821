/*
 * Builds a small audio world for each test and lets the test drive it frame by frame. SetUp makes
 * the mixer, emitter pool, channels and configuration, wires them to a manager on an inactive
 * object, then activates it and runs one step to finish start-up. Tests raise play, stop and
 * finish requests on the channels and look up the emitters behind the returned key through the
 * manager's vault. Time moves only when a test runs frames, at 60 to the second, so the results do
 * not depend on the wall clock.
 */
#pragma once
// A running engine with an audio manager wired to its own channels, pool, mixer and configuration, and
// helpers to make cues over clips of known length.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"
#include "audio/AudioManager.h"
#include "audio/AudioSetup.h"
#include "audio/SoundEmitter.h"
#include "audio/SoundEmitterFactorySO.h"
#include "audio/SoundEmitterPoolSO.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "foundation/FloatEventChannelSO.h"

namespace audio_test {

// A mono clip of `seconds` holding one value throughout.
inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds,
                                                     float value = 0.25f) {
    // Adding a half rounds to the nearest frame instead of cutting down: 0.25 s gives 11025
    // frames.
    const int frames = static_cast<int>(seconds * 44100.0f + 0.5f);
    return engine::AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(frames), value), 1,
                                     44100);
}

class AudioManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The audio content is registered before anything else, because the emitter template is
        // loaded from it a few lines below.
        RegisterAudioContent();
        mixer = static_cast<engine::AudioMixer*>(
            engine::Assets::Add(engine::AudioMixer::CreateDefault("TestMixer")));
        factory = engine::Assets::Create<SoundEmitterFactorySO>("TestEmitterFactory");
        factory->setTemplate(
            engine::Resources::LoadTemplate(audio_assets::EmitterTemplate)->GetComponent<SoundEmitter>());
        pool = engine::Assets::Create<SoundEmitterPoolSO>("TestEmitterPool");
        // The factory already has its template at this point, and the pool has its factory before
        // the manager starts to use it.
        pool->SetFactory(factory);
        sfx = engine::Assets::Create<AudioCueEventChannelSO>("TestSFX");
        music = engine::Assets::Create<AudioCueEventChannelSO>("TestMusic");
        masterVolume = engine::Assets::Create<FloatEventChannelSO>("TestMaster");
        musicVolume = engine::Assets::Create<FloatEventChannelSO>("TestMusicVolume");
        sfxVolume = engine::Assets::Create<FloatEventChannelSO>("TestSFXVolume");
        config = engine::Assets::Create<AudioConfigurationSO>("TestConfig");
        // The default is 1, fully spatial. At 0, distance to a listener does not affect the sound.
        config->SpatialBlend = 0.0f;

        engine::SceneObject* obj = engine::SceneObject::Create("AudioManager");
        // Inactive while the fields are filled in, so the manager is first enabled with all its
        // channels set and can subscribe to them.
        obj->SetActive(false);
        manager = obj->AddComponent<AudioManager>();
        manager->_pool = pool;
        manager->_initialSize = InitialSize;
        manager->_SFXEventChannel = sfx;
        manager->_musicEventChannel = music;
        manager->_onChangeMaster = masterVolume;
        manager->_onChangeMusic = musicVolume;
        manager->_onChangeSound = sfxVolume;
        manager->audioMixer = mixer;
        obj->SetActive(true);
        // After this step the pool holds InitialSize parked emitters, which is where the tests
        // start counting.
        engine.Step(); // start-up
    }

    AudioCueSO* Cue(const std::string& name, bool looping,
                    std::initializer_list<std::shared_ptr<const engine::AudioClip>> groups) {
        auto* cue = engine::Assets::Create<AudioCueSO>(name);
        cue->looping = looping;
        for (const auto& clip : groups) {
            // Each clip gets a group of its own, so all of them play together. A group of one
            // always answers its clip, which keeps the tests free of chance.
            AudioClipsGroup g;
            g.audioClips.push_back(clip);
            cue->audioClipGroups().push_back(std::move(g));
        }
        return cue;
    }

    std::vector<SoundEmitter*> EmittersOf(const AudioCueKey& key) const {
        SoundEmitterVault::Emitters refs;
        std::vector<SoundEmitter*> out;
        // An unknown or retired key gives an empty list. Tests that then call at(0) fail with an
        // exception instead of reading past the end.
        if (manager->soundEmitterVault().Get(key, refs))
            for (const auto& r : refs)
                out.push_back(r.get());
        return out;
    }

    // Parked: inactive and under the pool's root.
    bool Parked(const SoundEmitter* e) const {
        return !e->gameObject()->activeSelf() && e->transform()->parent() == pool->PoolRoot();
    }

    // Rounded to whole frames, so 0.25 s runs 15 of them.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float Decibels(const char* parameter) const {
        // This 0 is also what comes back if the mixer does not write a value.
        float v = 0.0f;
        mixer->GetFloat(parameter, v);
        return v;
    }

    // Small enough for a test to use up the pool with one cue of four clips.
    static constexpr int InitialSize = 3;

    // The test framework makes a new fixture for each test, so each one runs on its own engine.
    // The pointers below are plain references that SetUp fills in.
    engine::Engine engine;
    engine::AudioMixer* mixer = nullptr;
    SoundEmitterFactorySO* factory = nullptr;
    SoundEmitterPoolSO* pool = nullptr;
    AudioCueEventChannelSO* sfx = nullptr;
    AudioCueEventChannelSO* music = nullptr;
    FloatEventChannelSO* masterVolume = nullptr;
    FloatEventChannelSO* musicVolume = nullptr;
    FloatEventChannelSO* sfxVolume = nullptr;
    AudioConfigurationSO* config = nullptr;
    AudioManager* manager = nullptr;
};

} // namespace audio_test
