#pragma once
// The player's progress and settings: one record, kept in memory for the whole run and written to the
// save file as compact JSON, its members named and ordered as the fields below. A new record reads
//   {"Level":0,"Coin":0,"NamePlayer":"","IsRemoveAds":false,"IsHaptic":true,"MusicVolume":1.0,
//    "SoundVolume":1.0,"MasterVolume":1.0,"GlassUnlockeds":[]}
// (on one line). Reading starts from a new record: members found replace the defaults by name, missing
// members keep them and members this record does not have are skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/TypeGlass.h"

struct SaveData {
    int32_t Level = 0;
    int64_t Coin = 0;
    std::string NamePlayer;
    bool IsRemoveAds = false;
    bool IsHaptic = true;
    float MusicVolume = 1.0f;
    float SoundVolume = 1.0f;
    float MasterVolume = 1.0f;
    // Unlocked glasses, in the order they were unlocked, written as their numbers.
    std::vector<TypeGlass> GlassUnlockeds;

    bool operator==(const SaveData&) const = default;

    std::string ToJson() const;
    // The record in `text`, or no value when the text is no record at all (empty, not JSON, nested too
    // deep, or not an object); `error` then says why. A member of the wrong kind keeps its default and adds
    // a warning naming it to `warnings`; the other members are read as usual.
    static std::optional<SaveData> FromJson(std::string_view text, std::string* error = nullptr,
                                            std::vector<std::string>* warnings = nullptr);
    // The same from a parsed document (the save-system asset keeps its record this way).
    static std::optional<SaveData> FromDocument(const nlohmann::json& document, std::string* error = nullptr,
                                                std::vector<std::string>* warnings = nullptr);
};
