#pragma once
// A sound player on a scene object: a clip and how to play it, routed to a mixer group. It plays by itself
// each time it becomes enabled when playOnAwake is set, and stops when it is disabled or destroyed.
// The 3D and effect settings are kept (configurations copy them onto sources) but the mix is 2D.
#include <memory>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource)

public:
    AudioSource();
    // A copy has the same clip and settings and is not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // --- what and how
    const std::shared_ptr<const AudioClip>& clip() const { return voice_->clip(); }
    // A new clip stops the current play.
    void setClip(std::shared_ptr<const AudioClip> clip) { voice_->SetClip(std::move(clip)); }
    const std::shared_ptr<const AudioMixerGroup>& outputAudioMixerGroup() const { return voice_->output(); }
    // Null sends the sound straight to the output.
    void setOutputAudioMixerGroup(std::shared_ptr<const AudioMixerGroup> group) {
        voice_->SetOutput(std::move(group));
    }
    float volume() const { return voice_->volume(); }
    void setVolume(float volume) { voice_->SetVolume(volume); } // 0..1
    float pitch() const { return voice_->pitch(); }
    void setPitch(float pitch) { voice_->SetPitch(pitch); } // -3..3
    float panStereo() const { return voice_->panStereo(); }
    void setPanStereo(float pan) { voice_->SetPanStereo(pan); } // -1 left .. 1 right
    bool loop() const { return voice_->loop(); }
    void setLoop(bool loop) { voice_->SetLoop(loop); }
    bool mute() const { return voice_->mute(); }
    void setMute(bool mute) { voice_->SetMute(mute); }
    // 0 is the most important, 256 the least; when there are more sounds than voices the least important
    // go unheard (they keep their place and come back when a voice frees up).
    int priority() const { return voice_->priority(); }
    void setPriority(int priority) { voice_->SetPriority(priority); }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // --- playing
    // Playing: restarts. Paused: resumes. Stopped: starts from time (0 unless set). A disabled source
    // (or one on an inactive object) does not play and logs a warning.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays `clip` once more on top of whatever this source plays, through the same group and settings.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    bool isPlaying() const { return voice_->isPlaying(); }
    bool isPaused() const { return voice_->isPaused(); }
    // Playing position in seconds and in clip samples; setting it seeks (clamped to the clip).
    float time() const { return voice_->time(); }
    void setTime(float seconds) { voice_->SetTime(seconds); }
    int timeSamples() const { return voice_->timeSamples(); }
    void setTimeSamples(int samples) { voice_->SetTimeSamples(samples); }

    // --- kept, not used by the 2D mix
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float v); // 0 (2D) .. 1 (3D)
    float reverbZoneMix() const { return reverbZoneMix_; }
    void setReverbZoneMix(float v); // 0 .. 1.1
    float dopplerLevel() const { return dopplerLevel_; }
    void setDopplerLevel(float v); // 0 .. 5
    float spread() const { return spread_; }
    void setSpread(float degrees); // 0 .. 360
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void setRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    float minDistance() const { return minDistance_; }
    void setMinDistance(float v); // >= 0
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float v); // >= 0
    bool bypassEffects() const { return bypassEffects_; }
    void setBypassEffects(bool v) { bypassEffects_ = v; }
    bool bypassListenerEffects() const { return bypassListenerEffects_; }
    void setBypassListenerEffects(bool v) { bypassListenerEffects_ = v; }
    bool bypassReverbZones() const { return bypassReverbZones_; }
    void setBypassReverbZones(bool v) { bypassReverbZones_ = v; }
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void setIgnoreListenerVolume(bool v) { ignoreListenerVolume_ = v; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool v) { ignoreListenerPause_ = v; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<AudioVoice> voice_;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float reverbZoneMix_ = 1.0f;
    float dopplerLevel_ = 1.0f;
    float spread_ = 0.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool bypassEffects_ = false;
    bool bypassListenerEffects_ = false;
    bool bypassReverbZones_ = false;
    bool ignoreListenerVolume_ = false;
    bool ignoreListenerPause_ = false;
};

} // namespace engine
