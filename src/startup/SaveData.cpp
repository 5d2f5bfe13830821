/*
 * Turns a save record into JSON text and back. Writing puts the members out in a fixed order;
 * reading parses the text into a document, then fills a record that starts from its defaults,
 * looking each member up by name. FromJson and callers with a parsed document share that second
 * step, so both treat a bad member alike. No value comes back when the input as a whole is
 * unusable.
 */
#include "startup/SaveData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameFile.h"
#include "engine/platform/JsonWriter.h"

std::string SaveData::ToJson() const {
    // These names must match the ones FromDocument looks up: a name changed on one side only reads
    // back as missing and takes its default without a warning.
    engine::JsonWriter w;
    w.BeginObject();
    w.Key("Level").Int(Level);
    w.Key("Coin").Int(Coin);
    w.Key("NamePlayer").String(NamePlayer);
    w.Key("IsRemoveAds").Bool(IsRemoveAds);
    w.Key("IsHaptic").Bool(IsHaptic);
    w.Key("MusicVolume").Float(MusicVolume);
    w.Key("SoundVolume").Float(SoundVolume);
    w.Key("MasterVolume").Float(MasterVolume);
    w.Key("GlassUnlockeds").BeginArray();
    for (TypeGlass g : GlassUnlockeds)
        w.Int(static_cast<int>(g));
    w.EndArray();
    w.EndObject();
    return w.Take();
}

namespace {

using Json = nlohmann::json;

bool Fail(std::string* error, std::string why) {
    // A null `error` means the caller does not want the reason, which is then dropped.
    if (error) *error = std::move(why);
    return false;
}

// Whole numbers only (3.0 counts; 3.5 does not), within the member's range.
template <class Int> bool ReadInteger(const Json& v, Int& out) {
    // `out` is written only right before a true answer, so a refused value leaves the caller's
    // default in place.
    if (v.is_number_integer()) {
        // Unsigned values are tested apart because one above the signed 64-bit range would not
        // survive being fetched as int64_t. For a 32-bit member, 3000000000 arrives here, exceeds
        // 2147483647 and is refused.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
            out = static_cast<Int>(u);
            return true;
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return false;
        out = static_cast<Int>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // An infinity equals its own floor, so the whole-number test alone would not stop it.
        if (!std::isfinite(d) || std::floor(d) != d) return false;
        if (d < static_cast<double>(std::numeric_limits<Int>::min()) ||
            d > static_cast<double>(std::numeric_limits<Int>::max()))
            return false;
        out = static_cast<Int>(d);
        return true;
    }
    return false;
}

bool ReadFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The range is tested while the value is still a double, since converting one beyond the float
    // range is undefined. 1e39 is refused; 0.1 passes and is rounded to a float.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

} // namespace

std::optional<SaveData> SaveData::FromJson(std::string_view text, std::string* error,
                                           std::vector<std::string>* warnings) {
    if (text.empty()) {
        Fail(error, "the text is empty");
        return std::nullopt;
    }
    Json doc;
    std::string why;
    if (!engine::GameFile::ParseJson(text, doc, &why)) {
        Fail(error, why);
        return std::nullopt;
    }
    return FromDocument(doc, error, warnings);
}

std::optional<SaveData> SaveData::FromDocument(const nlohmann::json& doc, std::string* error,
                                               std::vector<std::string>* warnings) {
    // Without this test an array or a bare number would simply have no members to find, and would
    // pass as a record of pure defaults.
    if (!doc.is_object()) {
        Fail(error, "the text is not a JSON object");
        return std::nullopt;
    }
    SaveData d;
    // SaveSystem::Inspect takes any warning as the sign of a partly read record, whose text is
    // then copied aside at the next save, so warn only when something in the text was not taken
    // over.
    auto warn = [&](std::string text) {
        if (warnings) warnings->push_back(std::move(text));
    };
    // A member of the wrong kind costs that member only: it keeps its default, with a warning naming it.
    auto member = [&](const char* name, const char* kind, auto&& read) {
        auto it = doc.find(name);
        // A missing member, or null (how a float that was not a number is written), keeps the default.
        if (it == doc.end() || it->is_null()) return;
        // Each reader passed in assigns to `d` only after its own checks succeed; a new one must
        // do the same for the default to survive a failure.
        if (!read(*it))
            warn(std::string("member \"") + name + "\" is not " + kind + "; it takes its default");
    };
    member("Level", "a whole number that fits 32 bits",
           [&](const Json& v) { return ReadInteger(v, d.Level); });
    member("Coin", "a whole number that fits 64 bits", [&](const Json& v) { return ReadInteger(v, d.Coin); });
    member("NamePlayer", "a text", [&](const Json& v) {
        if (!v.is_string()) return false;
        d.NamePlayer = v.get<std::string>();
        return true;
    });
    // Only JSON's own true and false count: 1 or a quoted "true" is refused.
    member("IsRemoveAds", "true or false", [&](const Json& v) {
        if (!v.is_boolean()) return false;
        d.IsRemoveAds = v.get<bool>();
        return true;
    });
    member("IsHaptic", "true or false", [&](const Json& v) {
        if (!v.is_boolean()) return false;
        d.IsHaptic = v.get<bool>();
        return true;
    });
    const char* volume = "a number that fits a 32-bit float";
    member("MusicVolume", volume, [&](const Json& v) { return ReadFloat(v, d.MusicVolume); });
    member("SoundVolume", volume, [&](const Json& v) { return ReadFloat(v, d.SoundVolume); });
    member("MasterVolume", volume, [&](const Json& v) { return ReadFloat(v, d.MasterVolume); });
    member("GlassUnlockeds", "a list of glass numbers", [&](const Json& v) {
        if (!v.is_array()) return false;
        // The glasses that can be read are kept; an entry that is not a glass number is skipped.
        std::vector<TypeGlass> list;
        // A list of 2, "x" and 5.0 gives glasses 2 and 5 and a warning for entry 1. Order and
        // duplicates are kept.
        for (std::size_t i = 0; i < v.size(); ++i) {
            int32_t n = 0;
            if (ReadInteger(v[i], n))
                list.push_back(static_cast<TypeGlass>(n));
            else
                warn("member \"GlassUnlockeds\": entry " + std::to_string(i) +
                     " is not a glass number; it is skipped");
        }
        // The list replaces the default as a whole, even when every entry was skipped and it is
        // empty.
        d.GlassUnlockeds = std::move(list);
        return true;
    });
    return d;
}
