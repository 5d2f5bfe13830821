/*
 * Passes audio requests from the objects that want sound to whichever handlers have subscribed,
 * and hands their answer back to the caller. Play answers with a key, which the other four
 * requests take to name the sound they mean. With no handler subscribed, a request logs a warning
 * and answers Invalid or false.
 */
#include "audio/AudioCueEventChannelSO.h"

#include "engine/core/Debug.h"

const char* const AudioCueEventChannelSO::StopWarning =
    "An AudioCue stop event was requested, but nobody picked it up. Check why there is no AudioManager "
    "already loaded, and make sure it's listening on this AudioCue Event channel.";

AudioCueKey AudioCueEventChannelSO::RaisePlayEvent(AudioCueSO* audioCue,
                                                   AudioConfigurationSO* audioConfiguration,
                                                   engine::Vector3 positionInSpace) {
    if (!OnAudioCuePlayRequested) {
        engine::Debug::LogWarning(
            "An AudioCue play event was requested, but nobody picked it up. Check why there is "
            "no AudioManager already loaded, and make sure it's listening on this AudioCue "
            "Event channel.");
        return AudioCueKey::Invalid;
    }
    // The leading argument is the answer for an empty handler list, not something the handlers
    // receive. With several handlers, the key from the last one is returned and the earlier keys
    // are lost.
    return OnAudioCuePlayRequested.Invoke(AudioCueKey::Invalid, audioCue, audioConfiguration,
                                          positionInSpace);
}

bool AudioCueEventChannelSO::RaiseStopEvent(AudioCueKey audioCueKey) {
    if (!OnAudioCueStopRequested) {
        engine::Debug::LogWarning(StopWarning);
        return false;
    }
    // The last handler decides: if one answers true and the next false, the caller gets false.
    // AudioCue reacts to false by dropping its key, whether a handler refused or nobody was
    // listening.
    return OnAudioCueStopRequested.Invoke(false, audioCueKey);
}

bool AudioCueEventChannelSO::RaiseFinishEvent(AudioCueKey audioCueKey) {
    if (!OnAudioCueFinishRequested) {
        engine::Debug::LogWarning(
            "An AudioCue finish event was requested, but nobody picked it up. Check why there "
            "is no AudioManager already loaded, and make sure it's listening on this AudioCue "
            "Event channel.");
        return false;
    }
    return OnAudioCueFinishRequested.Invoke(false, audioCueKey);
}

// Unlike a stop or finish, nothing here suggests the key is spent, so the caller keeps it for
// RaiseResumeEvent.
bool AudioCueEventChannelSO::RaisePauseEvent(AudioCueKey audioCueKey) {
    if (!OnAudioCuePauseRequested) {
        engine::Debug::LogWarning(
            "An AudioCue pause event was requested, but nobody picked it up. Check why there "
            "is no AudioManager already loaded, and make sure it's listening on this AudioCue "
            "Event channel.");
        return false;
    }
    return OnAudioCuePauseRequested.Invoke(false, audioCueKey);
}

bool AudioCueEventChannelSO::RaiseResumeEvent(AudioCueKey audioCueKey) {
    if (!OnAudioCueResumeRequested) {
        engine::Debug::LogWarning(
            "An AudioCue resume event was requested, but nobody picked it up. Check why there "
            "is no AudioManager already loaded, and make sure it's listening on this AudioCue "
            "Event channel.");
        return false;
    }
    return OnAudioCueResumeRequested.Invoke(false, audioCueKey);
}
