/*
 * Turns game-side calls into calls on the shared MixCore, using an id created with the voice and
 * released with it. Setters store the value in settings_, numbers clamped first, and Push sends
 * the whole set to the mixer. State and position come back the other way, through Status. A
 * position is fixed point: whole clip frames in the upper 32 bits, the fraction of a frame below.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

using detail::MixCore;
using detail::VoiceState;

AudioVoice::AudioVoice() : id_(MixCore::Instance().Create()) {}

AudioVoice::~AudioVoice() {
    MixCore::Instance().Release(id_);
}

void AudioVoice::Push() {
    MixCore::Instance().Apply(id_, settings_);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves the current play alone.
    if (clip == settings_.clip) return;
    settings_.clip = std::move(clip);
    Push();
}

void AudioVoice::SetOutput(std::shared_ptr<const AudioMixerGroup> group) {
    settings_.group = std::move(group);
    Push();
}

void AudioVoice::SetVolume(float volume) {
    settings_.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Push();
}

void AudioVoice::SetPitch(float pitch) {
    settings_.pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, -3.0f, 3.0f);
    Push();
}

void AudioVoice::SetPanStereo(float pan) {
    settings_.pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    Push();
}

void AudioVoice::SetLoop(bool loop) {
    settings_.loop = loop;
    Push();
}

void AudioVoice::SetMute(bool mute) {
    settings_.mute = mute;
    Push();
}

void AudioVoice::SetPriority(int priority) {
    settings_.priority = std::clamp(priority, 0, 256);
    Push();
}

void AudioVoice::Play() {
    MixCore::Instance().Play(id_);
}
void AudioVoice::Pause() {
    MixCore::Instance().Pause(id_);
}
void AudioVoice::UnPause() {
    MixCore::Instance().UnPause(id_);
}
void AudioVoice::Stop() {
    MixCore::Instance().Stop(id_);
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // The one-shot gets a snapshot of pitch, pan, group, mute and priority, so later changes to
    // this voice's settings do not reach it.
    detail::VoiceSettings s = settings_;
    s.clip = std::move(clip);
    // Volume 0.5 with scale 0.5 gives 0.25; with scale 4 the product 2 is cut to 1.
    s.volume = std::clamp(settings_.volume * (std::isnan(volumeScale) ? 0.0f : volumeScale), 0.0f, 1.0f);
    MixCore::Instance().PlayOneShot(id_, s);
}

bool AudioVoice::isPlaying() const {
    return MixCore::Instance().Status(id_).state == VoiceState::Playing;
}
bool AudioVoice::isPaused() const {
    return MixCore::Instance().Status(id_).state == VoiceState::Paused;
}
bool AudioVoice::isAudible() const {
    return MixCore::Instance().Status(id_).audible;
}

float AudioVoice::time() const {
    if (!settings_.clip || settings_.clip->frequency() <= 0) return 0.0f;
    const double frames = static_cast<double>(MixCore::Instance().Status(id_).position) / MixCore::One;
    return static_cast<float>(frames / settings_.clip->frequency());
}

void AudioVoice::SetTime(float seconds) {
    if (!settings_.clip) return;
    // Written as a negated test so that NaN becomes 0 along with negative values.
    if (!(seconds > 0.0f)) seconds = 0.0f;
    const double frames = static_cast<double>(seconds) * settings_.clip->frequency();
    // Limiting before the cast keeps a huge time within what the integer position can hold.
    const double limit = static_cast<double>(settings_.clip->samples());
    MixCore::Instance().Seek(id_, static_cast<std::uint64_t>(std::min(frames, limit) * MixCore::One));
}

int AudioVoice::timeSamples() const {
    return static_cast<int>(MixCore::Instance().Status(id_).position >> 32);
}

void AudioVoice::SetTimeSamples(int samples) {
    // Only the lower bound is handled here; Seek applies the clip's length.
    MixCore::Instance().Seek(id_, static_cast<std::uint64_t>(std::max(samples, 0)) << 32);
}

} // namespace engine
