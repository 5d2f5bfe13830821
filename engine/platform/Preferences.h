#pragma once
// The player's preferences: a key-value store of ints, floats and strings kept in "prefs.json" in the
// data folder (see DataFolder.h).
//
// The file is read on first use. Changes stay in memory until Save(), which writes the whole store
// atomically; the host calls Save() when the app quits. A key holds one value of one type: setting it
// with another type replaces it, and reading it as another type answers the default.
//
// A file that was not loaded may hold the player's only copy of their settings, so nothing is ever written
// over it. A file that cannot be parsed (corrupt, cut short, or nested deeper than any preferences file) or
// cannot be read (a read error, beyond GameFile::MaxBytes, or no regular file at all: a FIFO, a device,
// which is never read) is reported as an error naming it, is kept aside as "prefs.json.corrupt" (or, when
// that is taken, the first free one of "prefs.json.corrupt.1", ".2", ...), and the defaults apply. When it
// cannot even be moved aside, or whether it is there cannot be told, nothing is saved for the rest of the
// run (said once). A single entry of an unsupported kind (a list, a bool, an integer beyond 32 bits, a
// number beyond a float's range) is skipped with a warning; the other entries load.
//
// On first use the temporary files of "prefs.json" left by games killed part way through a save are
// removed (see DataFolder::RemoveStaleTempFiles). A save that cannot be written is logged once until a
// save succeeds again.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* FileName = "prefs.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store when it changed since it was loaded or last saved; false when the write failed
    // (the changes then stay in memory and the next Save tries again), and for the rest of the run when a
    // file that was not loaded must stay as it is.
    static bool Save();

    // Forgets the store without saving; the next use reads the file again. For tests that simulate a
    // restart, and for a host that moved the data folder.
    static void Unload();
};

} // namespace engine
