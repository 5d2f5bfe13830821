#pragma once
// Makes the foundation's data assets (event channels, pools and factories) loadable from JSON under
// their class names. Call once per engine, before loading assets.
void RegisterFoundationAssetTypes();
