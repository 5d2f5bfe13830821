#include "engine/platform/Preferences.h"

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonWriter.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, Value, std::less<>> values;
};

Store& State() {
    static Store store;
    return store;
}

void LoadEntries(Store& s, const nlohmann::json& document, const std::string& path) {
    for (auto it = document.begin(); it != document.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_number_integer()) {
            const std::int64_t i =
                v.is_number_unsigned()
                    ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                          v.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                    : v.get<std::int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                s.values[it.key()] = static_cast<int>(i);
                continue;
            }
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
                s.values[it.key()] = static_cast<float>(d);
                continue;
            }
        } else if (v.is_string()) {
            s.values[it.key()] = v.get<std::string>();
            continue;
        }
        Debug::LogWarning("Preferences: the entry \"" + it.key() + "\" in " + path +
                          " is not an int, a float or a string that fits one; it is skipped");
    }
}

void Load(Store& s) {
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    if (!DataFolder::Exists(Preferences::FileName)) return;
    std::string text;
    if (!DataFolder::ReadText(Preferences::FileName, text)) return; // the read failure is logged
    const std::string path = DataFolder::PathOf(Preferences::FileName);
    nlohmann::json document;
    std::string why;
    if (!GameFile::ParseJson(text, document, &why) || !document.is_object()) {
        const std::string aside = std::string(Preferences::FileName) + ".corrupt";
        const bool tooDeep = why.find("nests deeper") != std::string::npos;
        Debug::LogError("Preferences file " + path + " is corrupt or truncated" +
                        (tooDeep ? " (" + why + ")" : "") + "; the defaults apply and the file is kept as " +
                        DataFolder::PathOf(aside));
        DataFolder::Move(Preferences::FileName, aside);
        return;
    }
    LoadEntries(s, document, path);
}

Store& Loaded() {
    Store& s = State();
    if (!s.loaded) Load(s);
    return s;
}

template <class T> const T* Find(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

template <class T> void Set(std::string_view key, T value) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else if (const T* old = std::get_if<T>(&it->second); old && *old == value) {
        return; // unchanged: nothing to write
    } else {
        it->second = std::move(value);
    }
    s.dirty = true;
}

} // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    Store& s = Loaded();
    return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Preferences::DeleteAll() {
    Store& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool Preferences::Save() {
    Store& s = Loaded();
    if (!s.dirty) return true;
    // Ints are written as JSON integers and floats always with a point or an exponent, so each entry
    // reads back with its own type.
    JsonWriter w;
    w.BeginObject();
    for (const auto& [key, value] : s.values) {
        w.Key(key);
        if (const int* i = std::get_if<int>(&value))
            w.Int(*i);
        else if (const float* f = std::get_if<float>(&value))
            w.Float(*f);
        else
            w.String(std::get<std::string>(value));
    }
    w.EndObject();
    if (!DataFolder::WriteTextAtomic(FileName, w.Text())) return false;
    s.dirty = false;
    return true;
}

void Preferences::Unload() {
    Store& s = State();
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

} // namespace engine
