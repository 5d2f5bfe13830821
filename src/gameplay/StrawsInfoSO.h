#pragma once
// A straw or garnish as the picker shows it.
//
// JSON: {"type": "StrawsInfoSO", "name": "Straws_umbrela1", "Type": "umbrela1", "Icon": "..."}
#include <memory>

#include "engine/core/DataAsset.h"
#include "gameplay/TypeStraws.h"

namespace engine {
class Sprite;
}

class StrawsInfoSO : public engine::DataAsset {
    ENGINE_ASSET(StrawsInfoSO)
public:
    TypeStraws Type = TypeStraws::_1;
    std::shared_ptr<engine::Sprite> Icon;
    // Whether its Type was missing or named no straw or garnish when it was read: the entry then names
    // none and is left out of the table (logged once, when read).
    bool typeUnreadable = false;

    void Read(engine::AssetReader& reader) override;
};
