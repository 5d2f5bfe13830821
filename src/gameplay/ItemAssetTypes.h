#pragma once
// Makes the recipe and item data assets loadable from JSON under their class names. Call once per
// engine, before loading assets.
void RegisterItemAssetTypes();
