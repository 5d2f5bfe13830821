#pragma once
// One pooled player of clips: wraps the audio source on its own object. The audio manager lends it out
// for one clip of a cue (or for the music track) and takes it back when the sound is over.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/Delegate.h"

class AudioConfigurationSO;

class SoundEmitter : public engine::Behaviour {
    ENGINE_COMPONENT(SoundEmitter)
public:
    SoundEmitter() = default;
    // A copy plays nothing and has no listeners; it takes its own object's source when it wakes.
    SoundEmitter(const SoundEmitter& other);

    // Raised when the clip has ended by itself (one-shots and finished loops) or a music fade-out has
    // reached silence.
    Delegate<SoundEmitter*> OnSoundFinishedPlaying;

    void Awake() override;
    void OnDisable() override;

    // Plays `clip` from its start at `position` with `settings` applied. A clip that does not loop
    // reports its end after its length in game time.
    void PlayAudioClip(std::shared_ptr<const engine::AudioClip> clip, const AudioConfigurationSO* settings,
                       bool hasToLoop, engine::Vector3 position);
    // Starts the looping music clip at `startTime` (its start when that lies beyond the clip) and raises
    // its volume from 0 to 1 over `duration` seconds, whatever the configuration's volume.
    void FadeMusicIn(std::shared_ptr<const engine::AudioClip> musicClip, const AudioConfigurationSO* settings,
                     float duration, float startTime);
    // Lowers the volume to 0 over `duration` seconds and then reports the end. Answers the playing
    // position at the call.
    float FadeMusicOut(float duration);
    void OnFadeOutComplete();
    engine::Routine FinishedPlaying(float clipLength);
    void NotifyBeingDone();
    // A looping clip plays its current pass to the end and then reports; anything else plays on as it is.
    void Finish();

    std::shared_ptr<const engine::AudioClip> GetClip() const;
    bool IsPlaying() const;
    bool IsLooping() const;
    // Carries on a paused clip (a stopped one starts again); a clip that is playing is left alone.
    void Resume();
    void Pause();
    void Stop();

    engine::AudioSource* audioSource() const { return _audioSource.get(); }

private:
    void StartEndWait(float seconds);
    void StopEndWait();
    void KillFade();

    engine::Ref<engine::AudioSource> _audioSource;
    engine::RoutineHandle endWait_;
    engine::TweenHandle fade_;
};
