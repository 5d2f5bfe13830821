#pragma once
// The channel on which requesters ask the audio manager to play, stop, finish, pause or resume cues.
// Two assets of this type exist in the game: the sound-effects channel and the music channel.
//
// Raising a request that nobody listens to is a wiring fault (no audio manager loaded): it logs a warning
// and answers the neutral value, AudioCueKey::Invalid or false.
#include "audio/AnswerDelegate.h"
#include "audio/AudioCueKey.h"
#include "engine/core/Math.h"
#include "foundation/EventChannelBaseSO.h"

class AudioCueSO;
class AudioConfigurationSO;

using AudioCuePlayAction = AnswerDelegate<AudioCueKey(
    AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration, engine::Vector3 positionInSpace)>;
using AudioCueStopAction = AnswerDelegate<bool(AudioCueKey emitterKey)>;
using AudioCueFinishAction = AnswerDelegate<bool(AudioCueKey emitterKey)>;
using AudioCuePauseAction = AnswerDelegate<bool(AudioCueKey emitterKey)>;
using AudioCueResumeAction = AnswerDelegate<bool(AudioCueKey emitterKey)>;

class AudioCueEventChannelSO : public EventChannelBaseSO {
    ENGINE_ASSET(AudioCueEventChannelSO)
public:
    AudioCuePlayAction OnAudioCuePlayRequested;
    AudioCueStopAction OnAudioCueStopRequested;
    AudioCueFinishAction OnAudioCueFinishRequested;
    AudioCuePauseAction OnAudioCuePauseRequested;
    AudioCueResumeAction OnAudioCueResumeRequested;

    AudioCueKey RaisePlayEvent(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                               engine::Vector3 positionInSpace);
    bool RaiseStopEvent(AudioCueKey audioCueKey);
    bool RaiseFinishEvent(AudioCueKey audioCueKey);
    bool RaisePauseEvent(AudioCueKey audioCueKey);
    bool RaiseResumeEvent(AudioCueKey audioCueKey);

    // The warning a stop raise logs when nobody listens (requesters that check for listeners themselves
    // log the same line).
    static const char* const StopWarning;
};
