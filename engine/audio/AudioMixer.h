#pragma once
// The mixer asset: a tree of groups (normally Master with Music and SFX under it) and named parameters
// exposed to the game, each driving one group's volume in decibels.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/DataAsset.h"

namespace engine {

// As a data asset (type "AudioMixer"):
//   {"type": "AudioMixer", "name": "MainMixer",
//    "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": 0}, ...],
//    "exposedParameters": [{"name": "MusicVolume", "group": "Music", "value": 0}, ...]}
// Parents must come before their children. Without a "groups" field the asset gets the standard tree.
class AudioMixer : public DataAsset {
    ENGINE_ASSET(AudioMixer)

public:
    static constexpr float MinDecibels = -80.0f; // at or below: silence
    static constexpr float MaxDecibels = 20.0f;  // louder settings are clamped here

    // 10^(dB/20); -80 dB or less gives exactly 0. Values above MaxDecibels are clamped first.
    static float DecibelsToGain(float dB);
    // The inverse; gain 0 (or less) gives MinDecibels.
    static float GainToDecibels(float gain);

    AudioMixer() = default;
    explicit AudioMixer(std::string name);

    // Makes the type loadable from asset files (the audio module does this when it starts).
    static void RegisterAssetType();

    // A mixer with the game's standard tree: Master, with Music and SFX under it, exposed as
    // "MasterVolume", "MusicVolume" and "SFXVolume", all at 0 dB.
    static std::unique_ptr<AudioMixer> CreateDefault(std::string name = "MainMixer");
    // Adds the standard tree to this mixer.
    void BuildDefaultTree();

    // Reads the groups and parameters; bad entries are logged with the file, asset and field and left
    // out, the valid ones kept.
    void Read(AssetReader& reader) override;

    // Adds a group under `parent` (a root when null). A duplicate name is refused (warning, null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName,
                                              std::shared_ptr<AudioMixerGroup> parent = {});
    // Exposes `group`'s volume under `parameterName`, starting at `decibels`. A duplicate is refused.
    bool ExposeParameter(std::string parameterName, std::shared_ptr<AudioMixerGroup> group,
                         float decibels = 0.0f);

    // The first group (creation order) whose name matches; null when none.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName) const;
    // Groups whose path ("Master/SFX") contains `subPath`; all groups for an empty string.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Sets an exposed parameter in decibels (clamped to [MinDecibels, MaxDecibels]). An unknown name
    // logs a warning and answers false; nothing changes.
    bool SetFloat(std::string_view parameterName, float decibels);
    // Reads an exposed parameter; an unknown name logs a warning, leaves `value` alone and answers false.
    bool GetFloat(std::string_view parameterName, float& value) const;
    // Returns a parameter to the value it was exposed with.
    bool ClearFloat(std::string_view parameterName);
    std::vector<std::string> exposedParameterNames() const;

private:
    struct Parameter {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
        float initial = 0.0f;
    };
    const Parameter* FindParameter(std::string_view parameterName) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

} // namespace engine
