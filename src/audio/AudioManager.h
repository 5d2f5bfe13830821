#pragma once
// Plays every sound of the game. It lives in the persistent-managers scene and answers the requests of
// the sound-effects and music channels: each clip of a cue plays on an emitter lent by the pool, and the
// key it answers names that play for a later stop or finish. Music has one emitter of its own, with
// fades between tracks. Three float channels set the mixer's master, music and effects volumes, which
// start from the save record.
#include <string>
#include <vector>

#include "audio/AudioCueKey.h"
#include "audio/SoundEmitterVault.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AudioCueSO;
class AudioConfigurationSO;
class AudioCueEventChannelSO;
class FloatEventChannelSO;
class SoundEmitter;
class SoundEmitterPoolSO;

class AudioManager : public engine::Behaviour {
    ENGINE_COMPONENT(AudioManager)
public:
    AudioManager() = default;
    // A copy has the same wiring and none of the original's plays or subscriptions.
    AudioManager(const AudioManager& other);

    // Scene data (set before the manager wakes).
    SoundEmitterPoolSO* _pool = nullptr;
    int _initialSize = 10;
    AudioCueEventChannelSO* _SFXEventChannel = nullptr;
    AudioCueEventChannelSO* _musicEventChannel = nullptr;
    FloatEventChannelSO* _onChangeMaster = nullptr; // 0..1
    FloatEventChannelSO* _onChangeMusic = nullptr;  // 0..1
    FloatEventChannelSO* _onChangeSound = nullptr;  // 0..1
    engine::AudioMixer* audioMixer = nullptr;
    // Volumes an editor sets while the game runs (applied by OnValidate).
    float _masterVolume = 1.0f;
    float _musicVolume = 1.0f;
    float _sfxVolume = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnValidate() override;

    // Sound effects.
    AudioCueKey PlayAudioCue(AudioCueSO* audioCue, AudioConfigurationSO* settings, engine::Vector3 position);
    bool StopAudioCue(AudioCueKey audioCueKey);
    bool FinishAudioCue(AudioCueKey audioCueKey);

    // Music. The key answered is always Invalid, and the music handlers do not use the key they get.
    AudioCueKey PlayMusicTrack(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                               engine::Vector3 positionInSpace);
    bool StopMusic(AudioCueKey key);
    bool PauseMusic(AudioCueKey key);
    bool ResumeMusic(AudioCueKey key);

    // Mixer volumes: 0..1 maps linearly onto -80..0 dB.
    void SetGroupVolume(const std::string& parameterName, float normalizedVolume);
    float GetGroupVolume(const std::string& parameterName) const;
    static float NormalizedToMixerValue(float normalizedValue) { return (normalizedValue - 1.0f) * 80.0f; }
    static float MixerValueToNormalized(float mixerValue) { return mixerValue / 80.0f + 1.0f; }

    void OnChangeMaster(float volume) { SetGroupVolume("MasterVolume", volume); }
    void OnChangeMusic(float volume) { SetGroupVolume("MusicVolume", volume); }
    void OnChangeSound(float volume) { SetGroupVolume("SFXVolume", volume); }

    // What the manager holds right now (for tests and the debug tools).
    const SoundEmitterVault& soundEmitterVault() const { return _soundEmitterVault; }
    SoundEmitter* musicSoundEmitter() const { return _musicSoundEmitter.get(); }
    // Emitters of earlier tracks still fading out.
    std::size_t fadingMusicCount() const { return fadingMusic_.size(); }

    static constexpr float MusicFadeOutSeconds = 2.0f;
    static constexpr float MusicFadeInSeconds = 1.0f;

private:
    void Subscribe();
    void Unsubscribe();
    void StopAndCleanEmitter(SoundEmitter* soundEmitter);
    void OnSoundEmitterFinishedPlaying(SoundEmitter* soundEmitter);
    void StopMusicEmitter(SoundEmitter* soundEmitter);
    void ReturnToPool(SoundEmitter* soundEmitter);

    SoundEmitterVault _soundEmitterVault;
    engine::Ref<SoundEmitter> _musicSoundEmitter;
    // Earlier music emitters on their way out: each goes back to the pool once, when its fade ends.
    std::vector<engine::Ref<SoundEmitter>> fadingMusic_;
    bool subscribed_ = false;
};
