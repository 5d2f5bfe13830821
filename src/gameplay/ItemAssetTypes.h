#pragma once
// Makes the recipe and item data assets loadable from JSON under their class names. Call once per
// engine, before loading assets.
#include <string>

void RegisterItemAssetTypes();

// The item tables' files ("gameplay/Cocktails.json", "Glasses.json", "Straws.json", "Toppings.json")
// under the assets folder: each one missing is logged as an error ("Table file missing: <path>"), since
// its table would be empty without a word. Answers how many are missing.
int CheckItemTables(const std::string& assetsFolder);
