/*
 * Loads the channel, the configurations and the dictionary from sound types to cues.
 */
#include "audio/SoundTableSO.h"

#include <string>
#include <utility>
#include <vector>

#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"

void SoundTableSO::Read(engine::AssetReader& reader) {
    reader.ReadRef("_playSFXOn", _playSFXOn);
    reader.ReadRef("_audioConfig", _audioConfig);
    reader.ReadRef("_audioConfig_3D", _audioConfig_3D);
    std::vector<std::pair<std::string, TypeSound>> names;
    // The names the dictionary accepts come from AllTypeSounds, so a new sound type has to be
    // added there and in TypeSoundName as well.
    for (TypeSound t : AllTypeSounds)
        names.emplace_back(TypeSoundName(t), t);
    _mapper.Read(reader, "_mapper", DictionaryJson::EnumKey<TypeSound>(std::move(names)),
                 DictionaryJson::AssetValue<AudioCueSO>());
}
