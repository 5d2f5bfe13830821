/*
 * Stores a bus's clamped decibel volume with the linear gain worked out from it, and multiplies
 * gains up the parent chain.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void AudioMixerGroup::SetVolumeDecibels(float dB) {
    if (dB < AudioMixer::MinDecibels) dB = AudioMixer::MinDecibels;
    if (dB > AudioMixer::MaxDecibels) dB = AudioMixer::MaxDecibels;
    decibels_.store(dB, std::memory_order_relaxed);
    // Converted once here, so EffectiveGain multiplies ready values.
    gain_.store(AudioMixer::DecibelsToGain(dB), std::memory_order_relaxed);
}

float AudioMixerGroup::EffectiveGain() const {
    float g = gain();
    // Own gain 0.5, parent 0.5 and root 1 give 0.25.
    for (const AudioMixerGroup* p = parent_.get(); p; p = p->parent_.get())
        g *= p->gain();
    return g;
}

} // namespace engine
