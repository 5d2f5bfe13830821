#pragma once
// The sound facade: gameplay and screens name a sound effect and get back the key of its play (kept
// only to stop a looping sound later). Reached as SoundManager::I().
#include "audio/AudioCueKey.h"
#include "audio/TypeSound.h"
#include "engine/core/Math.h"
#include "foundation/Singleton.h"
#include "foundation/SoundDataDictionary.h"

class AudioCueEventChannelSO;
class AudioCueSO;
class AudioConfigurationSO;
class SoundTableSO;

class SoundManager : public Singleton<SoundManager> {
    ENGINE_COMPONENT(SoundManager)
public:
    // Scene data.
    AudioCueEventChannelSO* _playSFXOn = nullptr;
    AudioConfigurationSO* _audioConfig = nullptr;    // effects without a position
    AudioConfigurationSO* _audioConfig_3D = nullptr; // effects at a position
    SoundDataDictionary _mapper;

    // Takes the channel, configurations and table of a table asset.
    void Configure(const SoundTableSO& table);

    // A type without a cue in the table logs a warning naming the type and answers Invalid.
    AudioCueKey PlaySFX(TypeSound typeSound);
    AudioCueKey PlaySFX(TypeSound typeSound, AudioConfigurationSO* audioConfig);
    AudioCueKey PlaySFX(TypeSound typeSound, engine::Vector3 position);
    AudioCueKey PlaySFX(AudioCueSO* audioCueSO);
    void StopSFX(AudioCueKey key);

private:
    AudioCueSO* CueOf(TypeSound typeSound) const;
    AudioCueKey Play(AudioCueSO* cue, AudioConfigurationSO* config, engine::Vector3 position);
};
