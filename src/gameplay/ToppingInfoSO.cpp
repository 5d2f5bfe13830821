/*
 * Reads a topping entry from its data and tells ice from fruit by number.
 */
#include "gameplay/ToppingInfoSO.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"

// Both ends count: ice (8) and ice_heart (11) pass, grapefruit_piece (7) and kivi (12) do not.
bool ToppingInfoSO::IsIce() const {
    const int value = static_cast<int>(Type);
    return value >= static_cast<int>(TypeTopping::ice) && value <= static_cast<int>(TypeTopping::ice_heart);
}

void ToppingInfoSO::Read(engine::AssetReader& reader) {
    typeUnreadable = !reader.ReadEnum("Type", Type, TypeToppingNames());
    if (typeUnreadable)
        engine::Debug::LogError("Topping table '" + reader.file() + "', entry '" + reader.asset() +
                                "': its Type is missing or names no topping; entry skipped");
    std::string icon;
    // A missing or empty Icon is no error; the sprite stays null in a new entry.
    if (reader.Read("Icon", icon) && !icon.empty()) Icon = engine::Sprite::Load(icon);
}
