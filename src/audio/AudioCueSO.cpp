/*
 * Supplies the clips for one play of a cue and fills its clip groups from JSON. GetClips advances
 * the groups as it reads them, so two calls for the same cue can return different clips.
 */
#include "audio/AudioCueSO.h"

#include <string>
#include <utility>

#include "audio/AudioConfigurationSO.h"

std::vector<std::shared_ptr<const engine::AudioClip>> AudioCueSO::GetClips() {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    clips.reserve(_audioClipGroups.size());
    // Taken by reference, so the step each group makes in its sequence stays in the asset and is
    // not lost with a copy.
    for (AudioClipsGroup& group : _audioClipGroups)
        clips.push_back(group.GetNextClip());
    return clips;
}

void AudioCueSO::Read(engine::AssetReader& reader) {
    reader.Read("looping", looping);
    // Groups are gathered aside and moved in only if the array is present; JSON without
    // "_audioClipGroups" leaves the existing groups as they were.
    std::vector<AudioClipsGroup> groups;
    bool present = reader.ReadArray("_audioClipGroups", [&](engine::AssetReader& g, std::size_t) {
        AudioClipsGroup group;
        g.ReadEnum<AudioClipsGroup::SequenceMode>(
            "sequenceMode", group.sequenceMode,
            {{"Random", AudioClipsGroup::SequenceMode::Random},
             {"RandomNoImmediateRepeat", AudioClipsGroup::SequenceMode::RandomNoImmediateRepeat},
             {"Sequential", AudioClipsGroup::SequenceMode::Sequential}});
        std::vector<std::string> names;
        g.Read("audioClips", names);
        for (const std::string& clipName : names)
            group.audioClips.push_back(engine::AudioClip::LoadGenerated(clipName));
        // A group without clips could never play; it is kept (so the groups stay in order) but reported.
        if (group.audioClips.empty()) g.Error("audioClips", "a clip group needs at least one clip");
        groups.push_back(std::move(group));
    });
    if (present) _audioClipGroups = std::move(groups);
}

void RegisterSoundCueAssetTypes() {
    engine::Assets::RegisterType<AudioCueSO>("AudioCueSO");
    engine::Assets::RegisterType<AudioConfigurationSO>("AudioConfigurationSO");
}
