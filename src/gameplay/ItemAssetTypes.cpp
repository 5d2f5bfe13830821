#include "gameplay/ItemAssetTypes.h"

#include <memory>

#include "engine/core/DataAsset.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/StrawsInfoSO.h"
#include "gameplay/ToppingInfoSO.h"

void RegisterItemAssetTypes() {
    using engine::Assets;
    Assets::RegisterType<CocktailInfoSO>("CocktailInfoSO");
    Assets::RegisterType<GlassInfoSO>("GlassInfoSO");
    Assets::RegisterType<StrawsInfoSO>("StrawsInfoSO");
    Assets::RegisterType<ToppingInfoSO>("ToppingInfoSO");
    // The toppings' collider shapes (gameplay/ToppingShapes.json) sit beside the items; the topping
    // builder reads the file itself, the registry only has to accept it.
    Assets::RegisterFactory("ToppingShapes", [] { return std::make_unique<engine::DataAsset>(); });
}
