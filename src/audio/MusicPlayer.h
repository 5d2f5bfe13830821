#pragma once
// Starts the scene's music once the scene is ready, and stops it when the player goes away.
#include "audio/AudioCueKey.h"
#include "engine/core/Behaviour.h"

class AudioCueEventChannelSO;
class AudioCueSO;
class AudioConfigurationSO;
class VoidEventChannelSO;

class MusicPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(MusicPlayer)
public:
    // Scene data.
    VoidEventChannelSO* _onSceneReady = nullptr;
    AudioCueEventChannelSO* _playMusicOn = nullptr;
    AudioCueSO* _musicTrack = nullptr;
    AudioConfigurationSO* _audioConfig = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void PlayMusic();

    // The key of the last music request (never set until then).
    const AudioCueKey& keyBG() const { return _keyBG; }

private:
    AudioCueKey _keyBG;
};
