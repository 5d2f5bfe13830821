#include "FuzzTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "GameScenes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SvgHeader.h"
#include "startup/SaveData.h"

namespace fuzz {
namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise: reported like a crash.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

void Quiet() {
    static const bool once = [] {
        engine::Debug::SetEchoToStderr(false);
        return true;
    }();
    (void)once;
}

} // namespace

void SaveRecord(const std::uint8_t* data, std::size_t size) {
    std::string why;
    std::vector<std::string> warnings;
    auto record = SaveData::FromJson(Text(data, size), &why, &warnings);
    if (!record) {
        Check(!why.empty(), "a refused save record gives no reason");
        return;
    }
    const std::string text = record->ToJson();
    auto again = SaveData::FromJson(text, &why, &warnings);
    Check(again.has_value(), "a record written by the game does not read back");
    Check(*again == *record, "a record does not read back equal");
    Check(again->ToJson() == text, "a record does not write back the same text");
}

void PreferencesFile(const std::uint8_t* data, std::size_t size) {
    Quiet();
    static const std::string folder = [] {
        // A memory-backed folder when there is one: every save syncs its file to the disk.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "brimful-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    static const bool cleanUp = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)cleanUp;
    engine::DataFolder::SetOverride(folder);
    std::filesystem::remove(folder + "/prefs.json.corrupt");
    {
        std::FILE* f = std::fopen((folder + "/prefs.json").c_str(), "wb");
        if (!f) std::abort();
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::Preferences::Unload();
    engine::Preferences::HasKey("IS_FIRST_PLAY");
    engine::Preferences::GetFloat("MusicVolume");
    engine::Preferences::GetString("FIRSTTIME");
    engine::Preferences::SetInt("fuzz", 7);
    Check(engine::Preferences::Save(), "the preferences were not saved");
    engine::Preferences::Unload();
    Check(engine::Preferences::GetInt("fuzz") == 7, "the saved preferences do not read back");
    engine::Preferences::Unload();
}

void DataAssets(const std::uint8_t* data, std::size_t size) {
    Quiet();
    engine::Engine engine;
    app::RegisterGameAssetTypes();
    engine::Assets::LoadText(Text(data, size), "fuzz.json");
}

void SvgHeaderCheck(const std::uint8_t* data, std::size_t size) {
    const engine::SvgHeader h = engine::SvgHeader::Read(Text(data, size));
    if (h.FitsRaster()) {
        Check(h.width > 0 && h.height > 0 && h.width <= engine::SvgHeader::MaxSide &&
                  h.height <= engine::SvgHeader::MaxSide,
              "a size beyond the raster limit passed");
    }
    if (h.statesSize && std::isfinite(h.width) && std::isfinite(h.height)) {
        // Raster sizes a draw may ask for, from this picture at up to 16 times its size.
        const double scale = 16;
        const double w = std::min(std::fabs(h.width) * scale + 1, 1e9);
        const double hh = std::min(std::fabs(h.height) * scale + 1, 1e9);
        int rw = static_cast<int>(w), rh = static_cast<int>(hh);
        engine::SvgHeader::CapRasterSize(rw, rh);
        Check(rw >= 1 && rh >= 1 && rw <= engine::SvgHeader::MaxSide && rh <= engine::SvgHeader::MaxSide,
              "a capped raster size is out of bounds");
    }
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"save_record", SaveRecord, {"tools/fuzz/seeds/save"}},
        {"preferences", PreferencesFile, {"tools/fuzz/seeds/prefs"}},
        {"data_assets", DataAssets, {"assets/audio", "assets/gameplay", "assets/startup"}},
        {"svg_header", SvgHeaderCheck, {"assets/sprites"}},
    };
    return targets;
}

} // namespace fuzz
