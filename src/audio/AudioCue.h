#pragma once
// Plays a cue from its object's position: by itself one second after start-up when asked to, or when
// an event (or the zone trigger beside it) calls PlayAudioCue. Keeps the key of its current play.
#include "audio/AudioCueKey.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class AudioCueEventChannelSO;
class AudioCueSO;
class AudioConfigurationSO;

class AudioCue : public engine::Behaviour {
    ENGINE_COMPONENT(AudioCue)
public:
    // Scene data.
    AudioCueSO* _audioCue = nullptr;
    bool _playOnStart = false;
    AudioCueEventChannelSO* _audioCueEventChannel = nullptr;
    AudioConfigurationSO* _audioConfiguration = nullptr;

    AudioCueKey controlKey = AudioCueKey::Invalid;

    void Start() override;
    // Once disabled, the component never plays by itself again (a pending delayed play is dropped).
    void OnDisable() override;

    void PlayAudioCue();
    void StopAudioCue();
    void FinishAudioCue();

    static constexpr float PlayDelaySeconds = 1.0f;

private:
    engine::Routine PlayDelayed();
};
