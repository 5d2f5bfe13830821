#include "gameplay/StrawsInfoSO.h"

#include <string>

#include "engine/render/Sprite.h"

void StrawsInfoSO::Read(engine::AssetReader& reader) {
    reader.ReadEnum("Type", Type, TypeStrawsNames());
    std::string icon;
    if (reader.Read("Icon", icon) && !icon.empty()) Icon = engine::Sprite::Load(icon);
}
