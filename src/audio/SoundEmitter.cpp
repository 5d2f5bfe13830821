/*
 * Plays one clip at a time on the audio source beside it and reports the end through
 * OnSoundFinishedPlaying. Two things lead to that report: a coroutine that waits out the rest of a
 * non-looping clip, and a volume tween that has run down to zero. A new play cancels both before
 * it touches the source, so a report left over from the previous clip can't end the new one. Awake
 * has to find the source first; without one the playback calls do nothing.
 */
#include "audio/SoundEmitter.h"

#include <string>
#include <utility>

#include "audio/AudioConfigurationSO.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

SoundEmitter::SoundEmitter(const SoundEmitter& other) : engine::Behaviour(other) {}

void SoundEmitter::Awake() {
    _audioSource = GetComponent<engine::AudioSource>();
    if (_audioSource)
        _audioSource->setPlayOnAwake(false);
    else
        engine::Debug::LogError("SoundEmitter on '" + gameObject()->name() +
                                "' has no AudioSource beside it");
}

void SoundEmitter::OnDisable() {
    // Parked in the pool: whatever was pending is over (the routine ends with the object anyway).
    KillFade();
    endWait_ = {};
}

void SoundEmitter::PlayAudioClip(std::shared_ptr<const engine::AudioClip> clip,
                                 const AudioConfigurationSO* settings, bool hasToLoop,
                                 engine::Vector3 position) {
    StopEndWait();
    KillFade();
    engine::AudioSource* source = _audioSource.get();
    if (!source) return;
    // Read before the clip is moved into the source, because the pointer is empty afterwards.
    const float length = clip ? clip->length() : 0.0f;
    source->setClip(std::move(clip));
    if (settings) settings->ApplyTo(*source);
    transform()->setPosition(position);
    source->setLoop(hasToLoop);
    source->setTime(0.0f);
    source->Play();
    // A looping clip has no end to wait for; its report comes through Finish or FadeMusicOut.
    if (!hasToLoop) StartEndWait(length);
}

void SoundEmitter::FadeMusicIn(std::shared_ptr<const engine::AudioClip> musicClip,
                               const AudioConfigurationSO* settings, float duration, float startTime) {
    const float length = musicClip ? musicClip->length() : 0.0f;
    PlayAudioClip(std::move(musicClip), settings, true, engine::Vector3::zero());
    engine::AudioSource* source = _audioSource.get();
    if (!source) return;
    // Has to follow PlayAudioClip, which applies the configuration and with it possibly another
    // volume.
    source->setVolume(0.0f);
    // Otherwise the position stays at the 0 set by PlayAudioClip: a start time of 95 s in a 60 s
    // track begins at the start.
    if (startTime <= length) source->setTime(startTime);
    // The tween's callbacks run long after this call, so they hold a handle they can test instead
    // of a bare pointer.
    engine::Ref<engine::AudioSource> target = source;
    fade_ = engine::Tweens::To<float>([target] { return target ? target->volume() : 0.0f; },
                                      [target](const float& v) {
                                          if (target) target->setVolume(v);
                                      },
                                      1.0f, duration)
                .SetTarget(source);
}

float SoundEmitter::FadeMusicOut(float duration) {
    engine::AudioSource* source = _audioSource.get();
    if (!source) return 0.0f;
    const float position = source->time();
    KillFade();
    engine::Ref<engine::AudioSource> target = source;
    engine::Ref<SoundEmitter> self = this;
    fade_ = engine::Tweens::To<float>([target] { return target ? target->volume() : 0.0f; },
                                      [target](const float& v) {
                                          if (target) target->setVolume(v);
                                      },
                                      0.0f, duration)
                .SetTarget(source)
                .OnComplete([self] {
                    if (self) self->OnFadeOutComplete();
                });
    return position;
}

void SoundEmitter::OnFadeOutComplete() {
    // Cleared before the listeners run, since one of them may start a new fade on this emitter and
    // its handle must not be wiped.
    fade_ = {};
    OnSoundFinishedPlaying.Invoke(this);
}

engine::Routine SoundEmitter::FinishedPlaying(float clipLength) {
    co_await engine::Wait::Seconds(clipLength);
    // The wait is forgotten before the report; a listener that plays another clip would otherwise
    // have StopEndWait stop the very routine that is calling it.
    endWait_ = {};
    NotifyBeingDone();
}

void SoundEmitter::NotifyBeingDone() {
    OnSoundFinishedPlaying.Invoke(this);
}

void SoundEmitter::Finish() {
    engine::AudioSource* source = _audioSource.get();
    // A clip that does not loop already has its end wait from PlayAudioClip.
    if (!source || !source->loop()) return;
    source->setLoop(false);
    const float length = source->clip() ? source->clip()->length() : 0.0f;
    // Waits only for the rest of the current pass: an 8 s clip at 5 s reports after 3 s. Without a
    // clip the length is 0 and the report comes after a wait of 0 s.
    StartEndWait(length - source->time());
}

std::shared_ptr<const engine::AudioClip> SoundEmitter::GetClip() const {
    return _audioSource ? _audioSource->clip() : nullptr;
}

bool SoundEmitter::IsPlaying() const {
    return _audioSource && _audioSource->isPlaying();
}

bool SoundEmitter::IsLooping() const {
    return _audioSource && _audioSource->loop();
}

void SoundEmitter::Resume() {
    engine::AudioSource* source = _audioSource.get();
    if (!source) return;
    // Playing a source that plays would start it over; only a paused or stopped one needs the nudge.
    if (source->isPaused())
        source->UnPause();
    else if (!source->isPlaying())
        source->Play();
}

void SoundEmitter::Pause() {
    if (_audioSource) _audioSource->Pause();
}

void SoundEmitter::Stop() {
    if (_audioSource) _audioSource->Stop();
}

// Keeps at most one wait alive, so one play can't report twice through it. Negative times count as
// 0.
void SoundEmitter::StartEndWait(float seconds) {
    StopEndWait();
    endWait_ = StartCoroutine(FinishedPlaying(seconds > 0.0f ? seconds : 0.0f));
}

void SoundEmitter::StopEndWait() {
    if (endWait_.IsRunning()) StopCoroutine(endWait_);
    endWait_ = {};
}

void SoundEmitter::KillFade() {
    if (fade_.IsActive()) fade_.Kill();
    fade_ = {};
}
