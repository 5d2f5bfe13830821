#pragma once
// A sound cue: what to play. One clip of each group plays at the same time; `looping` cues repeat until
// they are stopped or finished.
//
// JSON: {"type": "AudioCueSO", "name": "CueDrop", "looping": false,
//        "_audioClipGroups": [{"sequenceMode": "Random", "audioClips": ["drop", "fruit"]}]}
// Clips are the game's generated sounds, by name.
#include <memory>
#include <vector>

#include "audio/AudioClipsGroup.h"
#include "engine/core/DataAsset.h"

class AudioCueSO : public engine::DataAsset {
    ENGINE_ASSET(AudioCueSO)
public:
    bool looping = false;

    // One clip per group, in group order; every group's sequence moves on.
    std::vector<std::shared_ptr<const engine::AudioClip>> GetClips();

    std::vector<AudioClipsGroup>& audioClipGroups() { return _audioClipGroups; }
    const std::vector<AudioClipsGroup>& audioClipGroups() const { return _audioClipGroups; }

    void Read(engine::AssetReader& reader) override;

private:
    std::vector<AudioClipsGroup> _audioClipGroups;
};

// Makes AudioCueSO and AudioConfigurationSO loadable from JSON. Call once per engine.
void RegisterSoundCueAssetTypes();
