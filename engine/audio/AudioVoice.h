#pragma once
// One playing channel of the mixer, owned by the game side (an AudioSource holds one). Settings are kept
// here as well, so reading them never waits for the mixing thread; the playing state and position are
// read from the mixer, which advances them as it renders.
#include <memory>

#include "engine/audio/MixCore.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioVoice {
public:
    AudioVoice();
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // A new clip stops whatever was playing (its position would mean nothing in the new sound).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return settings_.clip; }
    void SetOutput(std::shared_ptr<const AudioMixerGroup> group);
    const std::shared_ptr<const AudioMixerGroup>& output() const { return settings_.group; }
    void SetVolume(float volume); // clamped to 0..1
    float volume() const { return settings_.volume; }
    void SetPitch(float pitch); // clamped to -3..3; the position advances at pitch x the clip's rate
    float pitch() const { return settings_.pitch; }
    void SetPanStereo(float pan); // clamped to -1..1
    float panStereo() const { return settings_.pan; }
    void SetLoop(bool loop);
    bool loop() const { return settings_.loop; }
    void SetMute(bool mute); // keeps playing (and advancing) silently
    bool mute() const { return settings_.mute; }
    void SetPriority(int priority); // clamped to 0 (most important) .. 256
    int priority() const { return settings_.priority; }

    // Playing: restarts from the beginning. Paused: resumes. Stopped: starts from the current position
    // (0 unless it was moved while stopped). Without a clip nothing happens.
    void Play();
    void Pause();
    void UnPause();
    // Stops, rewinds to 0 and ends this voice's one-shots.
    void Stop();
    // A copy of `clip` played once through this voice's output, volume scaled by `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const;
    // False while out-voiced by more important sounds (it keeps its position all the same).
    bool isAudible() const;

    // Playing position in seconds and in clip sample frames; setting clamps to [0, clip length].
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

private:
    void Push();
    detail::VoiceId id_;
    detail::VoiceSettings settings_;
};

} // namespace engine
