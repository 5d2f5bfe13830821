/*
 * Asks an event channel to play, stop or finish a cue, and keeps the key it answers with for later
 * requests.
 */
#include "audio/AudioCue.h"

#include "audio/AudioCueEventChannelSO.h"
#include "engine/core/Transform.h"

void AudioCue::Start() {
    if (_playOnStart) StartCoroutine(PlayDelayed());
}

engine::Routine AudioCue::PlayDelayed() {
    co_await engine::Wait::Seconds(PlayDelaySeconds);
    // The flag is checked again because OnDisable may have cleared it during the wait.
    if (_playOnStart) PlayAudioCue();
}

void AudioCue::OnDisable() {
    _playOnStart = false;
}

void AudioCue::PlayAudioCue() {
    if (!_audioCueEventChannel) return;
    controlKey =
        _audioCueEventChannel->RaisePlayEvent(_audioCue, _audioConfiguration, transform()->position());
}

void AudioCue::StopAudioCue() {
    if (controlKey == AudioCueKey::Invalid) return;
    const bool stopped = _audioCueEventChannel && _audioCueEventChannel->RaiseStopEvent(controlKey);
    // A refused stop means the key is of no further use, so later calls return early; an accepted
    // one keeps it.
    if (!stopped) controlKey = AudioCueKey::Invalid;
}

void AudioCue::FinishAudioCue() {
    if (controlKey == AudioCueKey::Invalid) return;
    const bool finished = _audioCueEventChannel && _audioCueEventChannel->RaiseFinishEvent(controlKey);
    if (!finished) controlKey = AudioCueKey::Invalid;
}
