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

    void Read(engine::AssetReader& reader) override;
};
