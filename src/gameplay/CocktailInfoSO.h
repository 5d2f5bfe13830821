#pragma once
// A recipe: the colours of its buttons, the toppings the automatic filling drops, the glass it starts in
// and the picture on its tile.
//
// JSON: {"type": "CocktailInfoSO", "name": "Cocktail_Sunrise", "WaterColors": ["#FF7A1A", [1, 0.2, 0.3]],
//        "Toppings": ["orange", "ice"], "Glass": "Glass_2", "Icon": "sprites/items/sunrise.svg"}
#include <memory>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "gameplay/TypeGlass.h"
#include "gameplay/TypeTopping.h"

namespace engine {
class Sprite;
}

class CocktailInfoSO : public engine::DataAsset {
    ENGINE_ASSET(CocktailInfoSO)
public:
    // One colour button each, in this order.
    std::vector<engine::Color> WaterColors;
    // Dropped in this order by the automatic filling.
    std::vector<TypeTopping> Toppings;
    TypeGlass Glass = TypeGlass::Glass_0;
    std::shared_ptr<engine::Sprite> Icon;
    // Whether its Glass was given but named no glass when it was read.
    bool glassUnreadable = false;

    // A recipe can be played when its glass is known and it has a colour to pour; the recipe list
    // holds only these (the others are named in the log when read).
    bool IsPlayable() const { return !glassUnreadable && !WaterColors.empty(); }

    void Read(engine::AssetReader& reader) override;
};
