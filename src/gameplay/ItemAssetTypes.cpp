/*
 * Ties the item assets' type names to their classes and checks that the table files are there. The
 * two functions do not depend on each other, and the check looks only at the presence of the
 * files, not at what they contain.
 */
#include "gameplay/ItemAssetTypes.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/StrawsInfoSO.h"
#include "gameplay/ToppingInfoSO.h"

void RegisterItemAssetTypes() {
    using engine::Assets;
    // Each string has to match the "type" field written in the JSON entries, or those entries find
    // no class.
    Assets::RegisterType<CocktailInfoSO>("CocktailInfoSO");
    Assets::RegisterType<GlassInfoSO>("GlassInfoSO");
    Assets::RegisterType<StrawsInfoSO>("StrawsInfoSO");
    Assets::RegisterType<ToppingInfoSO>("ToppingInfoSO");
    // The toppings' collider shapes (gameplay/ToppingShapes.json) sit beside the items; the topping
    // builder reads the file itself, the registry only has to accept it.
    Assets::RegisterFactory("ToppingShapes", [] { return std::make_unique<engine::DataAsset>(); });
}

int CheckItemTables(const std::string& assetsFolder) {
    int missing = 0;
    for (const char* table : {"Cocktails.json", "Glasses.json", "Straws.json", "Toppings.json"}) {
        const std::string path = assetsFolder + "/gameplay/" + table;
        std::error_code ec;
        // With the error code passed in, a failed file query does not throw; it answers false and
        // counts as missing, as does a folder of that name.
        if (std::filesystem::is_regular_file(path, ec)) continue;
        engine::Debug::LogError("Table file missing: " + path + "; its items are not in the game");
        ++missing;
    }
    return missing;
}
