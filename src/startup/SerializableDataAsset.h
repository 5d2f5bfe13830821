#pragma once
// A data asset with a stable identifier of its own, set where the asset is authored.
#include <string>

#include "engine/core/DataAsset.h"

class SerializableDataAsset : public engine::DataAsset {
    ENGINE_ASSET(SerializableDataAsset)
public:
    const std::string& Guid() const { return _guid; }

    void Read(engine::AssetReader& reader) override { reader.Read("_guid", _guid); }

private:
    std::string _guid;
};
