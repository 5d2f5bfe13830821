/*
 * Hands raw bytes to the game's file loaders and aborts when a result breaks one of their
 * promises. Loaders that parse text get the bytes as a view. Those that read from disk find them
 * planted under the expected file name in a temporary folder. Several targets then write the data
 * back, drop what is held in memory and load again, so that the second read has to come from the
 * file. One process runs many inputs, so targets that use the data folder, services or sprite
 * cache set them up on entry.
 */
#include "FuzzTargets.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include <SDL.h>

#include "GameScenes.h"
#include "GlassContent.h"
#include "RecipeIcons.h"
#include "ToppingContent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SvgHeader.h"
#include "engine/services/LocalPlayerServices.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "gameplay/CocktailConfig.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassController.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/StrawsConfig.h"
#include "gameplay/StrawsInfoSO.h"
#include "gameplay/ToppingInfoSO.h"
#include "startup/SaveData.h"

namespace fuzz {
namespace {

// The view borrows the fuzzer's buffer without a copy or a terminating zero, so it must not
// outlive the call.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise: reported like a crash.
void Check(bool ok, const char* what) {
    // The message is printed only on failure, so `what` words the broken promise and not the
    // expected state. Unlike assert, this also works in builds with NDEBUG.
    if (ok) return;
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

void Quiet() {
    // The initialiser of a function-local static runs on the first call only, so calling this for
    // every input costs next to nothing.
    static const bool once = [] {
        engine::Debug::SetEchoToStderr(false);
        // What the services "send" is not what is fuzzed; its log file would only grow.
        engine::ServiceRecord::SetFileEnabled(false);
        return true;
    }();
    (void)once;
}

// A data folder of the fuzz program's own, removed at exit; memory-backed when there is one (the game
// syncs each file it writes to the disk).
const std::string& FuzzFolder(const char* name) {
    // Callers keep references to these strings. Each string has its own heap allocation, so
    // growing the vector does not move the ones handed out earlier.
    static std::vector<std::unique_ptr<std::string>> made;
    // A repeated name gets its earlier folder back, so there is one folder per name and not one
    // per input. The match is a substring search over the whole path, so no name may be contained
    // in another name or in the base path.
    for (const auto& f : made)
        if (f->find(name) != std::string::npos) return *f;
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string("brimful-fuzz-") + name + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside the string's own buffer, so from here `pattern` holds the
    // path of the folder it made.
    if (!mkdtemp(pattern.data())) std::abort();
    // One handler, registered with the first folder, removes them all. It is registered after
    // `made` was constructed, so at exit it runs before `made` is destroyed.
    if (made.empty())
        std::atexit([] {
            for (const auto& f : made) {
                std::error_code e;
                std::filesystem::remove_all(*f, e);
            }
        });
    made.push_back(std::make_unique<std::string>(pattern));
    return *made.back();
}

// The folder emptied, then one file in it holding the input.
void PlantAlone(const std::string& folder, const char* file, const std::uint8_t* data, std::size_t size) {
    // Leftovers of the previous input, including files the game wrote itself, would make a result
    // depend on the order of inputs.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::FILE* f = std::fopen((folder + "/" + file).c_str(), "wb");
    if (!f) std::abort();
    // An empty input may come with a null pointer, so nothing is written for it and the file is
    // left with no bytes.
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

bool Finite(const engine::Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

} // namespace

void SaveRecord(const std::uint8_t* data, std::size_t size) {
    // Filled by FromJson. A refusal is a valid outcome, but only with a reason in here.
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
    // Asked in addition to equality, as it also catches a difference in the written text that
    // operator== does not look at.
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
    // Registered after `folder` was initialised, so the handler runs while that string still
    // exists.
    static const bool cleanUp = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)cleanUp;
    // Set again for each input, because other targets clear the override and may run in the same
    // process.
    engine::DataFolder::SetOverride(folder);
    // Removed so that a copy set aside for an earlier input is not there when this one is read. A
    // missing file is no error.
    std::filesystem::remove(folder + "/prefs.json.corrupt");
    {
        std::FILE* f = std::fopen((folder + "/prefs.json").c_str(), "wb");
        if (!f) std::abort();
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // Drops the values held from the previous input, so the reads below have to go to the planted
    // file.
    engine::Preferences::Unload();
    // The answers of these three reads are ignored, since the input may hold anything. They only
    // have to return.
    engine::Preferences::HasKey("IS_FIRST_PLAY");
    engine::Preferences::GetFloat("MusicVolume");
    engine::Preferences::GetString("FIRSTTIME");
    engine::Preferences::SetInt("fuzz", 7);
    Check(engine::Preferences::Save(), "the preferences were not saved");
    // Without this the 7 could come from memory, and the check would say nothing about the saved
    // file.
    engine::Preferences::Unload();
    Check(engine::Preferences::GetInt("fuzz") == 7, "the saved preferences do not read back");
    engine::Preferences::Unload();
}

void DataAssets(const std::uint8_t* data, std::size_t size) {
    Quiet();
    engine::Engine engine;
    app::RegisterGameAssetTypes();
    // No result is checked: text that is refused is as good as text that loads, as long as the
    // loader survives it.
    engine::Assets::LoadText(Text(data, size), "fuzz.json");
}

void SvgHeaderCheck(const std::uint8_t* data, std::size_t size) {
    const engine::SvgHeader h = engine::SvgHeader::Read(Text(data, size));
    if (h.FitsRaster()) {
        // A NaN side fails these comparisons too, so it cannot pass as a size that fits.
        Check(h.width > 0 && h.height > 0 && h.width <= engine::SvgHeader::MaxSide &&
                  h.height <= engine::SvgHeader::MaxSide,
              "a size beyond the raster limit passed");
    }
    if (h.statesSize && std::isfinite(h.width) && std::isfinite(h.height)) {
        // Raster sizes a draw may ask for, from this picture at up to 16 times its size.
        const double scale = 16;
        // The + 1 keeps a zero side at 1, and the cap at 1e9 keeps the cast to int in range, where
        // a larger double would be undefined behaviour. A width of 300 gives 4801, a width of 0
        // gives 1 and a width of 1e12 gives 1e9.
        const double w = std::min(std::fabs(h.width) * scale + 1, 1e9);
        const double hh = std::min(std::fabs(h.height) * scale + 1, 1e9);
        int rw = static_cast<int>(w), rh = static_cast<int>(hh);
        // Changes both sides in place. A very long, thin picture is the hard case: 1e9 by 1 has to
        // shrink to the limit without its short side reaching 0.
        engine::SvgHeader::CapRasterSize(rw, rh);
        Check(rw >= 1 && rh >= 1 && rw <= engine::SvgHeader::MaxSide && rh <= engine::SvgHeader::MaxSide,
              "a capped raster size is out of bounds");
    }
}

void NotificationsFile(const std::uint8_t* data, std::size_t size) {
    Quiet();
    engine::Engine engine;
    const std::string& folder = FuzzFolder("notifications");
    PlantAlone(folder, engine::LocalNotificationService::FileName, data, size);
    engine::DataFolder::SetOverride(folder);
    // Comes after the override, so that the services used next start from the planted folder.
    engine::Services::Reset();
    // A copy of the list as loaded, taken before Schedule adds to it, so the new id is compared
    // with the earlier ones only.
    const std::vector<engine::LocalNotification> loaded = engine::Services::Notifications().Pending();

    engine::LocalNotification n;
    n.title = "Fuzz";
    n.body = "One more";
    n.deliveryTime = engine::WallClock::Zero() + std::chrono::hours(24 * 365 * 57);
    const int id = engine::Services::LocalNotifications().Schedule(n);
    for (const engine::LocalNotification& p : loaded)
        Check(p.id != id, "a scheduled notification got the id of a pending one");

    // The list as written back (the pending ones and the new one) is the list the next launch reads.
    const std::vector<engine::LocalNotification> written = engine::Services::Notifications().Pending();
    // Drops the list in memory, so the next Pending has to load what was written to the file.
    engine::Services::Reset();
    const std::vector<engine::LocalNotification> again = engine::Services::Notifications().Pending();
    Check(again.size() == written.size(), "the pending list written back does not read back whole");
    for (std::size_t i = 0; i < again.size() && i < written.size(); ++i) {
        const engine::LocalNotification& a = again[i];
        const engine::LocalNotification& w = written[i];
        // Entries are matched by position, so their order has to survive as well. Delivery times
        // are compared as local text, so a difference that this text does not show is not counted.
        Check(
            a.id == w.id && a.title == w.title && a.body == w.body && a.group == w.group &&
                a.smallIcon == w.smallIcon && a.largeIcon == w.largeIcon && a.badgeNumber == w.badgeNumber &&
                engine::WallClock::LocalText(a.deliveryTime) == engine::WallClock::LocalText(w.deliveryTime),
            "a pending notification written back reads back different");
    }
    // Reset goes before ClearOverride, so the services are dropped while the data folder is still
    // the fuzz folder.
    engine::Services::Reset();
    engine::DataFolder::ClearOverride();
}

void ServiceSwitchesFile(const std::uint8_t* data, std::size_t size) {
    Quiet();
    engine::Engine engine;
    const std::string& folder = FuzzFolder("services");
    PlantAlone(folder, engine::ServiceSwitches::FileName, data, size);
    engine::DataFolder::SetOverride(folder);
    engine::Services::Reset();
    // A reference into the services, so it is read only before the Reset below.
    const engine::ServiceSwitches& s = engine::Services::Switches();
    // An autoClose that is not set counts as 0 and passes. NaN, infinity and negative waits fail.
    for (double wait : {s.adsInitLatency, s.adsLoadLatency, s.fetchLatency, s.autoClose.value_or(0.0)})
        Check(std::isfinite(wait) && wait >= 0.0, "a wait of the services is not a number of seconds");
    Check(s.cloudAvailableAfter >= 0, "the cloud services come up on a negative try");
    engine::Services::Reset();
    engine::DataFolder::ClearOverride();
}

void ItemTables(const std::uint8_t* data, std::size_t size) {
    Quiet();
    engine::Engine engine;
    app::RegisterGameAssetTypes();
    engine::Assets::LoadText(Text(data, size), "fuzz/Items.json");

    // The glass table over bare glass objects, one per type, as the scene holds them.
    engine::SceneObject* holder = engine::SceneObject::Create("Glasses");
    auto* glasses = holder->AddComponent<GlassController>();
    for (const auto& [name, type] : TypeGlassNames()) {
        engine::SceneObject* o = engine::SceneObject::Create(name, holder);
        // keyData and valueData are parallel lists: each turn adds one entry to both, and
        // OnAfterDeserialize is called once both are complete.
        glasses->_glassDict.keyData.push_back(type);
        glasses->_glassDict.valueData.push_back(o->AddComponent<GlassBase>());
    }
    glasses->_glassDict.OnAfterDeserialize();
    auto* glassTable = engine::SceneObject::Create("GlassTable")->AddComponent<GlassConfig>();
    app::FillGlassTable(*glassTable, *glasses);
    for (const auto& [type, glass] : glassTable->_glassDict) {
        // Aborts on a null glass or entry, which is why `info` can be dereferenced below.
        Check(glass && glass->InfoSO(), "a glass in the table has no entry");
        const GlassInfoSO* info = glass->InfoSO();
        // An entry marked unreadable fails even if its Type happens to equal the key.
        Check(!info->typeUnreadable && info->Type == type,
              "a glass in the table holds another glass's entry");
        Check(info->Icon != nullptr, "a glass in the table has no icon");
    }

    auto* straws = engine::SceneObject::Create("StrawsTable")->AddComponent<StrawsConfig>();
    app::FillStrawsTable(*straws);
    for (const auto& [type, info] : straws->_strawsDict)
        Check(info && !info->typeUnreadable && info->Type == type,
              "a straw in the table holds another's entry");

    for (const auto& [name, type] : TypeToppingNames()) {
        const ToppingInfoSO* info = app::ToppingInfoOf(type);
        // A topping may have no entry at all, while a null in the straw table above is a failure.
        Check(!info || (!info->typeUnreadable && info->Type == type),
              "a topping holds another topping's entry");
    }
}

void Recipes(const std::uint8_t* data, std::size_t size) {
    Quiet();
    engine::Engine engine;
    app::RegisterGameAssetTypes();
    engine::Assets::LoadText(Text(data, size), "fuzz/Cocktails.json");
    auto* table = engine::SceneObject::Create("Recipes")->AddComponent<CocktailConfig>();
    app::FillRecipeTable(*table);
    int drawn = 0;
    for (const CocktailInfoSO* recipe : table->CocktailInfos()) {
        Check(recipe->IsPlayable() && !recipe->WaterColors.empty(),
              "the recipe list holds an unplayable recipe");
        // The enum is checked as a number because a cast value can lie outside the named ones.
        // Valid values run from 0 to one less than the number of names.
        const int glass = static_cast<int>(recipe->Glass);
        Check(glass >= 0 && glass < static_cast<int>(TypeGlassNames().size()), "a recipe names no glass");
        for (const engine::Color& c : recipe->WaterColors)
            Check(Finite(c), "a recipe colour is not a number");
        for (TypeTopping t : recipe->Toppings)
            Check(static_cast<int>(t) >= 0 &&
                      static_cast<int>(t) < static_cast<int>(TypeToppingNames().size()),
                  "a recipe names no topping");
        // The icons read pictures from the disk: a few per input are enough.
        if (drawn++ < 2) {
            const std::string svg = app::ComposeRecipeIconSvg(*recipe);
            // An empty string means the icon was refused. The length test comes before size() - 6,
            // which would wrap round for a shorter text: a bare "<svg" has 4 characters.
            Check(svg.empty() || (svg.rfind("<svg", 0) == 0 && svg.size() >= 6 &&
                                  svg.compare(svg.size() - 6, 6, "</svg>") == 0),
                  "a recipe icon is half made");
        }
    }
}

// The picture the sprite cache targets key their entries by (the raster seed was kept for it at 8 x 4).
constexpr std::string_view CachedSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'>"
                                       "<rect width='8' height='4' fill='#36c'/></svg>";

void SpriteCacheSizes(const std::uint8_t* data, std::size_t size) {
    Quiet();
    const std::string& folder = FuzzFolder("sprite-sizes");
    PlantAlone(folder, engine::SpriteCache::SizesName, data, size);
    engine::SpriteCache::Open(folder);
    int w = 0, h = 0;
    // Not finding the picture is fine, since the input need not list it.
    if (engine::SpriteCache::FindSize(CachedSvg, w, h))
        Check(w >= 1 && h >= 1 && w <= engine::SvgHeader::MaxSide && h <= engine::SvgHeader::MaxSide,
              "a size taken from the list cannot be rasterised");
    // The planted list may already give this picture another size, and the one remembered here has
    // to win.
    engine::SpriteCache::RememberSize(CachedSvg, 8, 4);
    // Closing and opening again makes the lookup below depend on the list in the folder, not on
    // the one in memory.
    engine::SpriteCache::Close();
    engine::SpriteCache::Open(folder);
    Check(engine::SpriteCache::FindSize(CachedSvg, w, h) && w == 8 && h == 4,
          "the size list written back does not hold the size measured");
    engine::SpriteCache::Close();
}

void SpriteCacheRaster(const std::uint8_t* data, std::size_t size) {
    Quiet();
    const std::string& folder = FuzzFolder("sprite-raster");
    engine::SpriteCache::Open(folder);
    const std::string path = engine::SpriteCache::RasterPath(CachedSvg, 8, 4);
    // The cache decides the entry's file name, so the path is asked for first and the input
    // planted under its last component. The temporary path lives until the call returns, which
    // keeps the c_str() pointer valid.
    PlantAlone(folder, std::filesystem::path(path).filename().c_str(), data, size);
    SDL_Surface* s = engine::SpriteCache::FindRaster(CachedSvg, 8, 4);
    if (s) {
        Check(s->format->format == SDL_PIXELFORMAT_ARGB8888 && s->w >= 1 && s->h >= 1 &&
                  s->w <= engine::SvgHeader::MaxSide && s->h <= engine::SvgHeader::MaxSide,
              "a raster taken from the cache has no usable size or format");
        // Four bytes a pixel, with the pixels taken as the last bytes of the file. For 8 x 4 a row
        // is 32 bytes and the picture 128, so in a file of 140 bytes the pixels start at byte 12.
        const std::size_t row = std::size_t(s->w) * 4, pixels = row * std::size_t(s->h);
        // Has to come before the comparison, where size - pixels would wrap round if the file were
        // the smaller.
        Check(size >= pixels, "a raster taken from the cache is larger than its file");
        bool same = true;
        // Compared row by row, because the surface's pitch may be larger than the row while the
        // file's rows follow each other without gaps.
        for (int y = 0; y < s->h && same; ++y)
            same = std::memcmp(static_cast<const char*>(s->pixels) + std::size_t(y) * s->pitch,
                               data + (size - pixels) + std::size_t(y) * row, row) == 0;
        Check(same, "a raster taken from the cache is not the pixels its file holds");
        // The surface belongs to the caller and would otherwise leak on every input that is
        // accepted.
        SDL_FreeSurface(s);
    } else {
        std::error_code ec;
        // A refused entry must be gone from the folder, or each later lookup would meet the same
        // bad file.
        Check(!std::filesystem::exists(path, ec), "a raster entry that was not taken is left in place");
    }
    engine::SpriteCache::Close();
}

const std::vector<Target>& Targets() {
    // Built on the first call and kept for the whole run, so callers may hold on to the reference.
    // FuzzMain.cpp calls its function by name and not through this list, so a new target needs an
    // entry here to be found by code that walks the list.
    static const std::vector<Target> targets = {
        {"save_record", SaveRecord, {"tools/fuzz/seeds/save"}},
        {"preferences", PreferencesFile, {"tools/fuzz/seeds/prefs"}},
        {"data_assets", DataAssets, {"assets/audio", "assets/gameplay", "assets/startup"}},
        {"svg_header", SvgHeaderCheck, {"assets/sprites"}},
        {"notifications_file", NotificationsFile, {"tools/fuzz/seeds/notifications"}},
        {"service_switches", ServiceSwitchesFile, {"tools/fuzz/seeds/services"}},
        {"item_tables", ItemTables, {"assets/gameplay"}},
        {"recipes", Recipes, {"assets/gameplay"}},
        {"sprite_cache_sizes", SpriteCacheSizes, {"tools/fuzz/seeds/sprite_sizes"}},
        {"sprite_cache_raster", SpriteCacheRaster, {"tools/fuzz/seeds/sprite_raster"}},
    };
    return targets;
}

} // namespace fuzz
