/*
 * Fills a straws asset from its JSON entry. A bad Type is logged and flagged but does not stop the
 * read, and a missing or empty icon path leaves Icon as it was.
 */
#include "gameplay/StrawsInfoSO.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"

void StrawsInfoSO::Read(engine::AssetReader& reader) {
    typeUnreadable = !reader.ReadEnum("Type", Type, TypeStrawsNames());
    if (typeUnreadable)
        engine::Debug::LogError("Straws table '" + reader.file() + "', entry '" + reader.asset() +
                                "': its Type is missing or names no straw or garnish; entry skipped");
    std::string icon;
    if (reader.Read("Icon", icon) && !icon.empty()) Icon = engine::Sprite::Load(icon);
}
