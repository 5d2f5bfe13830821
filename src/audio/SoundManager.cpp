/*
 * Turns a sound type or a cue into a play request on the effects channel and passes back the key
 * the channel answers. The PlaySFX overloads only choose cue, configuration and position; the
 * request itself goes through Play.
 */
#include "audio/SoundManager.h"

#include "audio/AudioCueEventChannelSO.h"
#include "audio/SoundTableSO.h"
#include "engine/core/Debug.h"

// Takes the pointers as they are now; a channel or configuration assigned to the table later needs
// another Configure.
void SoundManager::Configure(const SoundTableSO& table) {
    _playSFXOn = table._playSFXOn;
    _audioConfig = table._audioConfig;
    _audioConfig_3D = table._audioConfig_3D;
    _mapper = table._mapper;
}

AudioCueSO* SoundManager::CueOf(TypeSound typeSound) const {
    AudioCueSO* cue = nullptr;
    // An entry may exist and still hold a null cue, which counts as missing.
    if (!_mapper.TryGetValue(typeSound, cue) || !cue) {
        engine::Debug::LogWarning("SoundManager has no AudioCue for " + TypeSoundName(typeSound) +
                                  "; the sound is not played");
        return nullptr;
    }
    return cue;
}

AudioCueKey SoundManager::Play(AudioCueSO* cue, AudioConfigurationSO* config, engine::Vector3 position) {
    // Silent, because CueOf has already warned about a missing type.
    if (!cue) return AudioCueKey::Invalid;
    if (!_playSFXOn) {
        engine::Debug::LogWarning("SoundManager has no sound-effects channel; the sound is not played");
        return AudioCueKey::Invalid;
    }
    return _playSFXOn->RaisePlayEvent(cue, config, position);
}

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound) {
    return Play(CueOf(typeSound), _audioConfig, engine::Vector3::zero());
}

// The caller's configuration goes through as given; a null one is not replaced by _audioConfig.
AudioCueKey SoundManager::PlaySFX(TypeSound typeSound, AudioConfigurationSO* audioConfig) {
    return Play(CueOf(typeSound), audioConfig, engine::Vector3::zero());
}

AudioCueKey SoundManager::PlaySFX(TypeSound typeSound, engine::Vector3 position) {
    return Play(CueOf(typeSound), _audioConfig_3D, position);
}

AudioCueKey SoundManager::PlaySFX(AudioCueSO* audioCueSO) {
    return Play(audioCueSO, _audioConfig, engine::Vector3::zero());
}

void SoundManager::StopSFX(AudioCueKey key) {
    if (!_playSFXOn) {
        engine::Debug::LogWarning(AudioCueEventChannelSO::StopWarning);
        return;
    }
    _playSFXOn->RaiseStopEvent(key);
}
