/*
 * Holds the settings in one process-wide map that is filled from disk on first use and written
 * back as a whole. The public calls other than Unload reach it through Loaded, which runs Load if
 * that has not happened yet. Changes mark the store dirty, and Save writes only a dirty store.
 * When Load meets a file it cannot use, it moves the file aside or, failing that, sets keepFile,
 * which makes Save refuse to write. No lock guards this state, so calls must not overlap between
 * threads.
 */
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
    // True while the map holds changes that the file does not have yet.
    bool dirty = false;
    // The file is there but was not loaded and could not be moved aside: it is never written over.
    bool keepFile = false;
    bool writeFailureSaid = false; // until a save succeeds again
    // std::less<> lets find take a string_view without building a std::string. The sorted order
    // also fixes the order of the keys in the saved file.
    std::map<std::string, Value, std::less<>> values;
};

// A function-local static is built on the first call, so the store is ready even for code that
// runs during static initialisation.
Store& State() {
    static Store store;
    return store;
}

// An entry that fits is stored and continues the loop; whatever falls through the branches reaches
// the warning at the end.
void LoadEntries(Store& s, const nlohmann::json& document, const std::string& path) {
    for (auto it = document.begin(); it != document.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_number_integer()) {
            // is_number_integer is true for unsigned numbers as well. Those above the int64 range
            // are clamped first: 18446744073709551615 becomes 9223372036854775807 and fails the
            // int test, where a plain cast would turn it into -1 and store that.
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
            // Compared as doubles before narrowing, because converting a double outside the float
            // range is undefined. 1e39 is skipped here.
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

// The file at the name was not loaded; it may hold the player's only copy of their settings, so it goes
// aside under a name of its own before anything can be written in its place. When it cannot even move,
// nothing is written over it this run.
void KeepAside(Store& s, const std::string& path, const std::string& problem) {
    const std::string base = std::string(Preferences::FileName) + ".corrupt";
    std::string kept, why;
    if (DataFolder::MoveToFreeName(Preferences::FileName, base, &kept, &why)) {
        Debug::LogError("Preferences file " + path + " " + problem +
                        "; the defaults apply and the file is kept as " + DataFolder::PathOf(kept));
        return;
    }
    s.keepFile = true;
    Debug::LogError("Preferences file " + path + " " + problem +
                    "; the defaults apply, and as it cannot be moved aside (" + why +
                    ") the preferences are not saved this run, so that it stays as it is");
}

void Load(Store& s) {
    // Set before anything can fail, so a file that does not load is tried and reported once, not
    // again on each call.
    s.loaded = true;
    s.dirty = false;
    s.keepFile = false;
    s.values.clear();
    DataFolder::RemoveStaleTempFiles(Preferences::FileName);
    const std::string path = DataFolder::PathOf(Preferences::FileName);
    std::string why;
    const bool exists = DataFolder::Exists(Preferences::FileName, &why);
    // A reason in why means the check itself failed, so the false in exists proves nothing.
    // Treating it as a missing file would let the next save replace a file that may be there.
    if (!why.empty()) {
        s.keepFile = true;
        Debug::LogError(
            "Preferences file " + path + " cannot be looked at (" + why +
            "); the defaults apply and the preferences are not saved this run, so that it stays as "
            "it is");
        return;
    }
    // No file is the normal first run: the map stays empty, getters answer their defaults and
    // saving is allowed.
    if (!exists) return;
    std::string text;
    if (!DataFolder::ReadText(Preferences::FileName, text, &why)) {
        KeepAside(s, path, "could not be read (" + why + ")");
        return;
    }
    nlohmann::json document;
    // Valid JSON that is not an object, such as [1,2], has no keys to load and is handled like a
    // corrupt file.
    if (!GameFile::ParseJson(text, document, &why) || !document.is_object()) {
        // This matches the wording of the parser's message, so a change to that text would drop
        // the reason from the log.
        const bool tooDeep = why.find("nests deeper") != std::string::npos;
        KeepAside(s, path, std::string("is corrupt or truncated") + (tooDeep ? " (" + why + ")" : ""));
        return;
    }
    LoadEntries(s, document, path);
}

Store& Loaded() {
    Store& s = State();
    if (!s.loaded) Load(s);
    return s;
}

// Gives null both for a missing key and for a value of another type. The pointer leads into the
// map and holds only until the entry is changed or erased, so the getters copy from it at once.
template <class T> const T* Find(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

// An equal value of the same type returns before the store is marked dirty. A different type
// counts as a change: a key holding int 1 that is set to 1.0f becomes a float.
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
// The view is copied into a std::string first, because T in Set must be one of the variant's own
// types.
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

// Clears only the map; the entries remain in the file until the next successful Save.
void Preferences::DeleteAll() {
    Store& s = Loaded();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool Preferences::Save() {
    Store& s = Loaded();
    // Tested before keepFile, so with nothing to write the answer is true even when the file must
    // be left alone.
    if (!s.dirty) return true;
    if (s.keepFile) return false; // said when it was loaded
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
    std::string why;
    if (!DataFolder::WriteTextAtomic(FileName, w.Text(), &why)) {
        // A folder that cannot be written fails every save the same way: said once.
        if (!s.writeFailureSaid)
            Debug::LogError("Could not write " + DataFolder::PathOf(FileName) + ": " + why +
                            "; the preferences stay in memory and each later save tries again");
        s.writeFailureSaid = true;
        return false;
    }
    s.writeFailureSaid = false;
    // Cleared only after the write succeeded, so a failed save leaves the changes due for the next
    // one.
    s.dirty = false;
    return true;
}

// Uses State and not Loaded, which could read the file just to drop it. The write failure flag is
// reset here because Load does not touch it.
void Preferences::Unload() {
    Store& s = State();
    s.loaded = false;
    s.dirty = false;
    s.keepFile = false;
    s.writeFailureSaid = false;
    s.values.clear();
}

} // namespace engine
