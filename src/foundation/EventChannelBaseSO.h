#pragma once
// Base of most event channels: a data asset with a line of text saying what the channel is for.
#include <string>

#include "engine/core/DataAsset.h"

class EventChannelBaseSO : public engine::DataAsset {
    ENGINE_ASSET(EventChannelBaseSO)
public:
    // Notes for whoever wires the channel; the game never reads it.
    std::string description;

    void Read(engine::AssetReader& reader) override { reader.Read("description", description); }
};
