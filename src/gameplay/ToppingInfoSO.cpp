#include "gameplay/ToppingInfoSO.h"

#include <string>

#include "engine/render/Sprite.h"

bool ToppingInfoSO::IsIce() const {
    const int value = static_cast<int>(Type);
    return value >= static_cast<int>(TypeTopping::ice) && value <= static_cast<int>(TypeTopping::ice_heart);
}

void ToppingInfoSO::Read(engine::AssetReader& reader) {
    reader.ReadEnum("Type", Type, TypeToppingNames());
    std::string icon;
    if (reader.Read("Icon", icon) && !icon.empty()) Icon = engine::Sprite::Load(icon);
}
