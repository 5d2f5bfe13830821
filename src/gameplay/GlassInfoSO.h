#pragma once
// A glass as the picker shows it, and whether the player may use it: default glasses from the start,
// the others once unlocked (the unlock list lives in the save record).
//
// JSON: {"type": "GlassInfoSO", "name": "Glass_3", "Type": "Glass_3", "IsDefault": false,
//        "Icon": "sprites/items/glass_3.svg", "IconSelected": "sprites/items/glass_selected.svg"}
#include <memory>
#include <string>

#include "engine/core/DataAsset.h"
#include "gameplay/TypeGlass.h"

namespace engine {
class Sprite;
}

class GlassInfoSO : public engine::DataAsset {
    ENGINE_ASSET(GlassInfoSO)
public:
    TypeGlass Type = TypeGlass::Glass_0;
    std::shared_ptr<engine::Sprite> Icon;
    // The mark drawn over the selected glass.
    std::shared_ptr<engine::Sprite> IconSelected;
    // Unlocked from the start.
    bool IsDefault = false;
    // The file the entry was read from, for log lines about it (empty for assets made in code), and
    // whether its Type was missing or not a glass (the entry then names no glass).
    std::string sourceFile;
    bool typeUnreadable = false;

    // Default, or listed in the save record's unlocked glasses.
    bool IsUnlocked() const;
    // Adds this glass to the save record's unlock list. It reaches the disk with the next save (pause,
    // focus loss or quit); unlocking twice lists it twice, which changes nothing for IsUnlocked.
    void Unlock() const;

    void Read(engine::AssetReader& reader) override;
};
