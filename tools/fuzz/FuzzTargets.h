#pragma once
// The loaders the game feeds from files, each wrapped as a fuzz target: one input in, and any crash,
// sanitizer report or broken promise (an abort below) is a finding. The libFuzzer programs in this folder
// call them, and so does the short fixed-seed mutation run in tests/tools/, so CI catches a regression
// without clang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// SaveData::FromJson: a record read back must write and read back the same.
void SaveRecord(const std::uint8_t* data, std::size_t size);
// The preferences file, read through the data folder: whatever it holds, the store answers, saves and
// reads its own file back.
void PreferencesFile(const std::uint8_t* data, std::size_t size);
// A data-asset file with every asset type of the game registered.
void DataAssets(const std::uint8_t* data, std::size_t size);
// The sprites' SVG header checks: a stated size that passes is one that can be rasterised.
void SvgHeaderCheck(const std::uint8_t* data, std::size_t size);
// The data folder's notifications.json (the pending list kept from an earlier run), read as a launch
// reads it: whatever it held, a notification scheduled next gets an id of its own, and the list written
// back reads back the same.
void NotificationsFile(const std::uint8_t* data, std::size_t size);
// The data folder's services.json (the services' switches), read as a launch reads it: every wait it
// sets is a number of seconds the game can wait.
void ServiceSwitchesFile(const std::uint8_t* data, std::size_t size);
// The glass, topping and straw tables from an item file: each table key holds an entry of its own type
// that could be read; an entry that could not be read is in no table.
void ItemTables(const std::uint8_t* data, std::size_t size);
// The recipes from a recipe file: the recipe list holds only recipes that can be played, and each one's
// icon is drawn or refused, never half made.
void Recipes(const std::uint8_t* data, std::size_t size);
// The sprite cache's size list, read as a start reads it: a size taken from it is one that can be
// rasterised, and the list written back holds what was measured since.
void SpriteCacheSizes(const std::uint8_t* data, std::size_t size);
// A raster kept in the sprite cache, read as a draw reads it: what is taken is the picture whole, as its
// checksum says, and an entry that is not is removed.
void SpriteCacheRaster(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;
    void (*run)(const std::uint8_t*, std::size_t);
    // Folders (below the source tree) whose files seed it.
    std::vector<std::string> seedFolders;
};
// Every target, with the folders of real files that seed it.
const std::vector<Target>& Targets();

} // namespace fuzz
