#pragma once
// A data asset with a free-text description for whoever authors it.
#include <string>

#include "startup/SerializableDataAsset.h"

class DescriptionBaseSO : public SerializableDataAsset {
    ENGINE_ASSET(DescriptionBaseSO)
public:
    std::string description;

    void Read(engine::AssetReader& reader) override {
        SerializableDataAsset::Read(reader);
        reader.Read("description", description);
    }
};
