#pragma once
// How to play a cue: output group, priority, volume, pitch, pan, the 3D settings and listener flags,
// copied onto an audio source in a fixed order.
//
// JSON: every field under its own name; "OutputAudioMixerGroup" names a group of the game's mixer
// (bound with ResolveOutputGroup), "_priorityLevel" is a level name or any number, "RolloffMode" is
// "Logarithmic", "Linear" or "Custom".
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAsset.h"

class AudioConfigurationSO : public engine::DataAsset {
    ENGINE_ASSET(AudioConfigurationSO)
public:
    // The source priority scale runs from 0 (most important) to 256.
    enum class PriorityLevel : int32_t {
        Highest = 0,
        High = 64,
        Standard = 128,
        Low = 194,
        VeryLow = 256,
    };

    std::shared_ptr<const engine::AudioMixerGroup> OutputAudioMixerGroup;
    bool Mute = false;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float PanStereo = 0.0f;
    float ReverbZoneMix = 1.0f;
    float SpatialBlend = 1.0f; // 0 = 2D .. 1 = 3D
    engine::AudioRolloffMode RolloffMode = engine::AudioRolloffMode::Logarithmic;
    float MinDistance = 0.1f;
    float MaxDistance = 50.0f;
    int32_t Spread = 0; // degrees
    float DopplerLevel = 1.0f;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    bool IgnoreListenerVolume = false;
    bool IgnoreListenerPause = false;

    // The numeric value of the priority level; any number may be stored, named or not.
    int32_t Priority() const { return static_cast<int32_t>(_priorityLevel); }
    void setPriority(int32_t value) { _priorityLevel = static_cast<PriorityLevel>(value); }
    PriorityLevel priorityLevel() const { return _priorityLevel; }
    void setPriorityLevel(PriorityLevel level) { _priorityLevel = level; }

    // Copies the settings onto the source, in the order the mixer expects them.
    void ApplyTo(engine::AudioSource& audioSource) const;

    // The mixer group named in the asset's data (none when it names none). A name the mixer lacks is
    // logged and leaves the output unset.
    void ResolveOutputGroup(const engine::AudioMixer& mixer);
    const std::string& outputGroupName() const { return outputGroupName_; }

    void Read(engine::AssetReader& reader) override;

private:
    PriorityLevel _priorityLevel = PriorityLevel::Standard;
    std::string outputGroupName_;
};
