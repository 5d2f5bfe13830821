/*
 * Ties the music to the scene-ready event while the component is enabled: each raise requests the
 * track and stores the new key, which the stop request on disable then uses.
 */
#include "audio/MusicPlayer.h"

#include "audio/AudioCueEventChannelSO.h"
#include "engine/core/Math.h"
#include "foundation/VoidEventChannelSO.h"

void MusicPlayer::OnEnable() {
    if (_onSceneReady) _onSceneReady->OnEventRaised.Add<&MusicPlayer::PlayMusic>(this);
}

void MusicPlayer::OnDisable() {
    if (_onSceneReady) _onSceneReady->OnEventRaised.Remove<&MusicPlayer::PlayMusic>(this);
    if (_playMusicOn) _playMusicOn->RaiseStopEvent(_keyBG);
}

void MusicPlayer::PlayMusic() {
    if (!_playMusicOn) return;
    _keyBG = _playMusicOn->RaisePlayEvent(_musicTrack, _audioConfig, engine::Vector3::zero());
}
