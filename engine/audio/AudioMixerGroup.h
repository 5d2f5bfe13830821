#pragma once
// One bus of a mixer: its own volume, and a parent whose volume it passes through on the way out.
// Sources name a group as their output; the mixing thread reads the gains, so they are atomics.
#include <atomic>
#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    // "Master/SFX" style path from the root.
    std::string path() const;

    // Volume in decibels, clamped to the mixer's range; -80 dB and below is silence.
    void SetVolumeDecibels(float dB);
    float volumeDecibels() const { return decibels_.load(std::memory_order_relaxed); }
    // This group's own linear gain.
    float gain() const { return gain_.load(std::memory_order_relaxed); }
    // The gain a source routed here gets: this group's gain times every ancestor's.
    float EffectiveGain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    std::atomic<float> decibels_{0.0f};
    std::atomic<float> gain_{1.0f};
};

} // namespace engine
