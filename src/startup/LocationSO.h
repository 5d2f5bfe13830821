#pragma once
#include <string>

#include "startup/GameSceneSO.h"

// Describes a location scene, with a display name.
class LocationSO : public GameSceneSO {
    ENGINE_ASSET(LocationSO)
public:
    std::string Name;

    void Read(engine::AssetReader& reader) override {
        GameSceneSO::Read(reader);
        reader.Read("Name", Name);
    }
};
