#include "gameplay/ItemAssetTypes.h"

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
}
