#pragma once
// A topping as the picker shows it.
//
// JSON: {"type": "ToppingInfoSO", "name": "Topping_cherry", "Type": "cherry", "Icon": "..."}
#include <memory>

#include "engine/core/DataAsset.h"
#include "gameplay/TypeTopping.h"

namespace engine {
class Sprite;
}

class ToppingInfoSO : public engine::DataAsset {
    ENGINE_ASSET(ToppingInfoSO)
public:
    TypeTopping Type = TypeTopping::ananas;
    std::shared_ptr<engine::Sprite> Icon;
    // Whether its Type was missing or named no topping when it was read: the entry then names no
    // topping and is left out of the table (logged once, when read).
    bool typeUnreadable = false;

    // The four ice kinds (ice, ice_4, ice_5, ice_heart) rise instead of sinking.
    bool IsIce() const;

    void Read(engine::AssetReader& reader) override;
};
