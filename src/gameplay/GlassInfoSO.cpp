/*
 * Reads a glass entry from JSON and answers whether the player may use it. The lock state is not
 * kept in the asset: IsUnlocked and Unlock both go to the list in the save data, so they need a
 * loaded DataManager unless the glass is a default one.
 */
#include "gameplay/GlassInfoSO.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "startup/DataManager.h"

bool GlassInfoSO::IsUnlocked() const {
    if (IsDefault) return true;
    DataManager* data = DataManager::I();
    if (!data) return false;
    const auto& unlocked = data->saveData().GlassUnlockeds;
    return std::find(unlocked.begin(), unlocked.end(), Type) != unlocked.end();
}

void GlassInfoSO::Unlock() const {
    DataManager* data = DataManager::I();
    if (!data) {
        engine::Debug::LogError("GlassInfoSO.Unlock: no DataManager is loaded; glass '" + name() +
                                "' stays locked");
        return;
    }
    data->saveData().GlassUnlockeds.push_back(Type);
}

void GlassInfoSO::Read(engine::AssetReader& reader) {
    sourceFile = reader.file();
    // A bad Type is only flagged here, without a log line, and the remaining fields are still
    // read.
    typeUnreadable = !reader.ReadEnum("Type", Type, TypeGlassNames());
    reader.Read("IsDefault", IsDefault);
    std::string icon;
    if (reader.Read("Icon", icon) && !icon.empty()) Icon = engine::Sprite::Load(icon);
    std::string selected;
    if (reader.Read("IconSelected", selected) && !selected.empty())
        IconSelected = engine::Sprite::Load(selected);
}
