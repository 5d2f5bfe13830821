#pragma once
// The sound facade's wiring as data: its channel, its two configurations and the cue of each sound
// effect. The scene copies it onto the SoundManager (SoundManager::Configure).
//
// JSON: {"type": "SoundTableSO", "name": "SoundTable", "_playSFXOn": "SFXChannel",
//        "_audioConfig": "SFXConfig", "_audioConfig_3D": "SFXConfig3D",
//        "_mapper": {"keyData": ["SFX_Click", ...], "valueData": ["CueClick", ...]}}
// Keys are TypeSound names (or their numbers), values the names of AudioCueSO assets.
#include "audio/TypeSound.h"
#include "engine/core/DataAsset.h"
#include "foundation/SoundDataDictionary.h"

class AudioCueEventChannelSO;
class AudioConfigurationSO;

class SoundTableSO : public engine::DataAsset {
    ENGINE_ASSET(SoundTableSO)
public:
    AudioCueEventChannelSO* _playSFXOn = nullptr;
    AudioConfigurationSO* _audioConfig = nullptr;
    AudioConfigurationSO* _audioConfig_3D = nullptr;
    SoundDataDictionary _mapper;

    void Read(engine::AssetReader& reader) override;
};
