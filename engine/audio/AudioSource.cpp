/*
 * Ties a mixer voice to the life of a scene object: waking asks the engine for the audio module,
 * enabling may start the clip, and disabling or destroying stops it. Play and PlayOneShot first
 * check that the source is active and enabled, then hand over to the voice, which holds the clip,
 * the mix settings and the playing state. The 3D and effect settings stay in this object.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// NaN needs its own test because std::clamp compares with less-than, which is false for NaN, and
// would hand it back unchanged.
float Clamped(float v, float lo, float hi, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

} // namespace

AudioSource::AudioSource() : voice_(std::make_unique<AudioVoice>()) {}

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), voice_(std::make_unique<AudioVoice>()), playOnAwake_(other.playOnAwake_),
      spatialBlend_(other.spatialBlend_), reverbZoneMix_(other.reverbZoneMix_),
      dopplerLevel_(other.dopplerLevel_), spread_(other.spread_), rolloffMode_(other.rolloffMode_),
      minDistance_(other.minDistance_), maxDistance_(other.maxDistance_),
      bypassEffects_(other.bypassEffects_), bypassListenerEffects_(other.bypassListenerEffects_),
      bypassReverbZones_(other.bypassReverbZones_), ignoreListenerVolume_(other.ignoreListenerVolume_),
      ignoreListenerPause_(other.ignoreListenerPause_) {
    // The copy has a voice of its own, so these settings go through the setters to reach the
    // mixer. Position and playing state are left behind.
    voice_->SetClip(other.clip());
    voice_->SetOutput(other.outputAudioMixerGroup());
    voice_->SetVolume(other.volume());
    voice_->SetPitch(other.pitch());
    voice_->SetPanStereo(other.panStereo());
    voice_->SetLoop(other.loop());
    voice_->SetMute(other.mute());
    voice_->SetPriority(other.priority());
}

AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
    // The first source to wake brings the audio into the frame loop if the host has not already.
    if (Engine* engine = Engine::Current()) engine->Module<AudioModule>();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip()) Play();
}

void AudioSource::OnDisable() {
    // This also rewinds to 0 and ends the source's one-shots, so enabling it again with
    // playOnAwake_ starts the clip afresh instead of resuming it.
    voice_->Stop();
}

void AudioSource::OnDestroy() {
    voice_->Stop();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        const SceneObject* obj = gameObject();
        Debug::LogWarning("AudioSource on '" + (obj ? obj->name() : std::string("?")) +
                          "': cannot play a disabled audio source");
        return;
    }
    voice_->Play();
}

void AudioSource::Pause() {
    voice_->Pause();
}
void AudioSource::UnPause() {
    voice_->UnPause();
}
void AudioSource::Stop() {
    voice_->Stop();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        const SceneObject* obj = gameObject();
        Debug::LogWarning("AudioSource on '" + (obj ? obj->name() : std::string("?")) +
                          "': cannot play a disabled audio source");
        return;
    }
    voice_->PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::setSpatialBlend(float v) {
    spatialBlend_ = Clamped(v, 0.0f, 1.0f, 0.0f);
}
void AudioSource::setReverbZoneMix(float v) {
    reverbZoneMix_ = Clamped(v, 0.0f, 1.1f, 1.0f);
}
void AudioSource::setDopplerLevel(float v) {
    dopplerLevel_ = Clamped(v, 0.0f, 5.0f, 1.0f);
}
void AudioSource::setSpread(float degrees) {
    spread_ = Clamped(degrees, 0.0f, 360.0f, 0.0f);
}
void AudioSource::setMinDistance(float v) {
    minDistance_ = Clamped(v, 0.0f, 1e9f, 1.0f);
}
void AudioSource::setMaxDistance(float v) {
    maxDistance_ = Clamped(v, 0.0f, 1e9f, 500.0f);
}

} // namespace engine
