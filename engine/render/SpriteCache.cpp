/*
 * Keeps measured SVG sizes and finished rasters on disk, around one process-wide state that Open
 * fills and Close resets. Sizes live in memory: the first FindSize or RememberSize reads the list,
 * later calls touch only the map, and Flush writes the whole list back when it is marked dirty.
 * Rasters are not held here: FindRaster reads and checks one file per call, StoreRaster writes one
 * and then trims the folder. The state has no lock, so calls from several threads must not
 * overlap.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/SvgHeader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* SizesHeader = "brimful sprite sizes ";
constexpr const char* RasterEnding = ".raster";
constexpr char RasterMagic[8] = {'B', 'R', 'S', 'P', 'R', 'A', 'S', '\0'};

// Written and read back as raw bytes, so the field order and the machine's byte order are part of
// the format. The asked and the real size are both kept because StoreRaster accepts a raster of
// another size than the one asked for.
struct RasterHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t askedWidth, askedHeight;
    std::uint32_t width, height;
    std::uint32_t reserved;
    std::uint64_t contentHash;
    std::uint64_t contentLength;
    std::uint64_t pixelSum;
};
// 8 magic bytes, six 32-bit fields (24) and three 64-bit fields (24) make 56 without padding;
// another size would move where the pixels begin.
static_assert(sizeof(RasterHeader) == 56);

struct SizeEntry {
    std::uint64_t length = 0;
    int width = 0, height = 0;
    bool used = false;
};

struct CacheState {
    bool open = false;
    std::string folder;
    bool sizesLoaded = false;
    bool sizesDirty = false;
    // Each key here stands exactly once in `order`, so the two must be changed together; Flush
    // looks up every key it finds in `order`.
    std::unordered_map<std::uint64_t, SizeEntry> sizes;
    // The hashes in the order they were kept (the file's order, then new ones).
    std::vector<std::uint64_t> order;
    // A write failed: nothing more is written this run.
    bool writesOff = false;
    // False until the first store scans the folder; from then on `rasterBytes` is a running total
    // that saves a scan per store.
    bool rasterBytesKnown = false;
    std::uint64_t rasterBytes = 0;
};

CacheState& State() {
    static CacheState s;
    return s;
}

// Held outside CacheState so that Close, which replaces that state, leaves a limit set earlier in
// force.
std::uint64_t& RasterByteLimit() {
    static std::uint64_t limit = SpriteCache::MaxRasterBytes;
    return limit;
}

inline std::uint64_t Rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}
inline std::uint64_t Mix(std::uint64_t acc, std::uint64_t word) {
    return Rotl(acc ^ (word * 0x87c37b91114253d5ull), 31) * 0x4cf5ad432745937full;
}
inline std::uint64_t Final(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// Fills from the last digit backwards and keeps leading zeros, so 255 gives "00000000000000ff";
// ParseHex accepts nothing but 16 digits.
std::string Hex(std::uint64_t v) {
    char buf[17];
    for (int i = 15; i >= 0; --i) {
        buf[i] = "0123456789abcdef"[v & 15];
        v >>= 4;
    }
    buf[16] = '\0';
    return buf;
}

bool ParseHex(std::string_view s, std::uint64_t& out) {
    if (s.size() != 16) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars stops at the first character that does not fit, so comparing the end refuses "12x".
// "-5" does parse as an int and is left to ValidSide.
template <typename T> bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Takes long long so that an unsigned 32-bit side read from a file, such as 4294967295, stays
// large and is refused instead of becoming -1.
bool ValidSide(long long v) {
    return v >= 1 && v <= SvgHeader::MaxSide;
}

std::string SizesPath() {
    return (fs::path(State().folder) / SpriteCache::SizesName).string();
}

// A write failed: the cache keeps what it has in memory for this run, but writes nothing more.
void WritesFailed(const std::string& why) {
    CacheState& s = State();
    if (s.writesOff) return;
    s.writesOff = true;
    Debug::LogWarning("Sprite cache '" + s.folder + "' cannot be written (" + why +
                      "); pictures are rasterised without it");
}

// Reads the size list; false with `why` when it is there but cannot be used.
bool ParseSizes(const std::string& text, std::string& why) {
    CacheState& s = State();
    const std::string header = SizesHeader + std::to_string(SpriteCache::FormatVersion) + "\n";
    if (text.compare(0, header.size(), header) != 0) {
        why = "it does not start with \"" + header.substr(0, header.size() - 1) + "\"";
        return false;
    }
    // The last line holds the checksum of everything before it.
    const std::size_t last = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
    // `last` is the newline before the checksum line, searched from size - 2 to step over the
    // final one. A list without entries still passes, as its checksum line starts exactly where
    // the header ends.
    if (text.empty() || text.back() != '\n' || last == std::string::npos || last + 1 < header.size()) {
        why = "it has no checksum line";
        return false;
    }
    const std::string_view sumLine(text.data() + last + 1, text.size() - last - 2);
    std::uint64_t sum = 0;
    if (sumLine.substr(0, 9) != "checksum " || !ParseHex(sumLine.substr(9), sum) ||
        sum != SpriteCache::Hash(text.data(), last + 1)) {
        why = "its checksum does not match";
        return false;
    }
    std::size_t pos = header.size();
    while (pos < last + 1) {
        const std::size_t eol = text.find('\n', pos);
        const std::string_view line(text.data() + pos, eol - pos);
        pos = eol + 1;
        std::string_view fields[4];
        std::size_t at = 0;
        int n = 0;
        // A field that ends the line leaves `at` one past line.size(), so only exactly four fields
        // pass the test below. "a b c" stops with n at 3, and "a b c d " ends with `at` equal to
        // line.size(); both are refused.
        for (; n < 4 && at <= line.size(); ++n) {
            const std::size_t space = line.find(' ', at);
            const std::size_t stop = space == std::string_view::npos ? line.size() : space;
            fields[n] = line.substr(at, stop - at);
            at = stop + 1;
        }
        std::uint64_t hash = 0, length = 0;
        int w = 0, h = 0;
        if (n != 4 || at <= line.size() || !ParseHex(fields[0], hash) || !ParseNumber(fields[1], length) ||
            !ParseNumber(fields[2], w) || !ParseNumber(fields[3], h) || !ValidSide(w) || !ValidSide(h)) {
            why = "a line is not \"<hash> <length> <width> <height>\" within range";
            return false;
        }
        if (s.sizes.size() >= SpriteCache::MaxSizeEntries) {
            why = "it holds more than " + std::to_string(SpriteCache::MaxSizeEntries) + " entries";
            return false;
        }
        if (s.sizes.emplace(hash, SizeEntry{length, w, h, false}).second) s.order.push_back(hash);
    }
    return true;
}

void LoadSizes() {
    CacheState& s = State();
    if (s.sizesLoaded) return;
    // Set before reading, so a missing or unusable list is tried once per Open and not at each
    // lookup.
    s.sizesLoaded = true;
    const std::string path = SizesPath();
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found) return;
    std::string text, why;
    if (!GameFile::Read(path, text, &why, std::size_t(1) << 20) || !ParseSizes(text, why)) {
        // ParseSizes may have added entries before it met a bad line, so all are dropped. Marking
        // the list dirty makes the next Flush replace the file even if nothing new is measured.
        s.sizes.clear();
        s.order.clear();
        s.sizesDirty = true;
        Debug::LogWarning("Sprite cache sizes '" + path + "' cannot be used (" + why +
                          "); they are measured again");
    }
}

std::uint64_t KeyOf(std::string_view svg) {
    return SpriteCache::Hash(svg.data(), svg.size());
}

// Every raster file in the folder, oldest use first.
struct RasterFile {
    fs::path path;
    std::uint64_t bytes;
    fs::file_time_type used;
};
// Temporary files of games stopped part way through a write are removed on the way.
std::vector<RasterFile> RasterFiles() {
    std::vector<RasterFile> files;
    std::vector<std::string> written;
    std::error_code ec;
    for (fs::directory_iterator it(State().folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        // "sizes.txt.tmp.7", for example, gives the target "sizes.txt". Targets are noted once and
        // dealt with after the loop, so nothing is removed while the folder is being walked.
        if (const std::size_t tmp = name.find(".tmp."); tmp != std::string::npos && tmp > 0) {
            const std::string target = (fs::path(State().folder) / name.substr(0, tmp)).string();
            if (std::find(written.begin(), written.end(), target) == written.end()) written.push_back(target);
            continue;
        }
        if (name.size() <= std::strlen(RasterEnding) ||
            name.compare(name.size() - std::strlen(RasterEnding), std::string::npos, RasterEnding) != 0)
            continue;
        // A separate error code, so that a file which vanishes meanwhile is just skipped; an error
        // in `ec` would end the whole walk.
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        const std::uint64_t bytes = it->file_size(e2);
        if (e2) continue;
        const fs::file_time_type used = it->last_write_time(e2);
        if (e2) continue;
        files.push_back({p, bytes, used});
    }
    for (const std::string& target : written)
        DataFolder::RemoveStaleTempFiles(target);
    std::sort(files.begin(), files.end(),
              [](const RasterFile& a, const RasterFile& b) { return a.used < b.used; });
    return files;
}

// Removes the least recently used rasters until the folder holds at most MaxRasterBytes, `keep` aside.
void HoldRasterBytes(const std::string& keep) {
    CacheState& s = State();
    // Scans the first time and whenever the running total passes the limit. The scan replaces that
    // total, so files another game added or removed are counted too.
    if (!s.rasterBytesKnown || s.rasterBytes > RasterByteLimit()) {
        std::vector<RasterFile> files = RasterFiles();
        s.rasterBytes = 0;
        for (const RasterFile& f : files)
            s.rasterBytes += f.bytes;
        s.rasterBytesKnown = true;
        // With a limit of 100 and files of 40, 30 and 50 bytes, oldest first, the total of 120
        // drops to 80 once the first is removed, and the loop stops.
        for (const RasterFile& f : files) {
            if (s.rasterBytes <= RasterByteLimit()) break;
            if (f.path.string() == keep) continue;
            std::error_code ec;
            if (fs::remove(f.path, ec)) s.rasterBytes -= f.bytes;
        }
    }
}

void RemoveDamaged(const std::string& path, const std::string& why) {
    Debug::LogWarning("Sprite cache entry '" + path + "' is damaged (" + why +
                      "); the picture is rasterised again");
    std::error_code ec;
    fs::remove(path, ec);
}

} // namespace

std::uint64_t SpriteCache::Hash(const void* data, std::size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // The length goes into the seed, so data that differs only in trailing zero bytes starts from
    // different lanes.
    const std::uint64_t seed = 0x9e3779b97f4a7c15ull ^ (std::uint64_t(size) * 0xff51afd7ed558ccdull);
    std::uint64_t a = seed, b = Rotl(seed, 16), c = Rotl(seed, 32), d = Rotl(seed, 48);
    std::size_t n = size;
    // 45 bytes, for example, take one round of 32 here, one word of 8 in the next loop and a tail
    // of 5. Files on disk depend on this result: after a change to any step, kept lists fail their
    // checksum and raster names no longer match.
    while (n >= 32) {
        std::uint64_t w[4];
        std::memcpy(w, p, 32);
        a = Mix(a, w[0]);
        b = Mix(b, w[1]);
        c = Mix(c, w[2]);
        d = Mix(d, w[3]);
        p += 32;
        n -= 32;
    }
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        a = Mix(a, w);
        std::swap(a, b);
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        c = Mix(c, w ^ n);
    }
    return Final(a ^ Rotl(b, 17) ^ Rotl(c, 31) ^ Rotl(d, 47));
}

void SpriteCache::SetRasterByteLimit(std::uint64_t bytes) {
    RasterByteLimit() = bytes;
}

void SpriteCache::Open(const std::string& folder) {
    Close();
    CacheState& s = State();
    s.open = !folder.empty();
    s.folder = folder;
}

void SpriteCache::Close() {
    // Must come before the reset, which drops the folder name and the unwritten sizes.
    Flush();
    State() = CacheState{};
}

bool SpriteCache::IsOpen() {
    return State().open;
}

const std::string& SpriteCache::Folder() {
    return State().folder;
}

bool SpriteCache::FindSize(std::string_view svg, int& width, int& height) {
    CacheState& s = State();
    if (!s.open) return false;
    LoadSizes();
    auto it = s.sizes.find(KeyOf(svg));
    // The length is compared as well, so another text that happens to share the hash is most
    // likely a miss and not a wrong size.
    if (it == s.sizes.end() || it->second.length != svg.size()) return false;
    // Does not mark the list dirty: a lookup alone causes no write, and the use only affects the
    // order when something else does.
    it->second.used = true;
    width = it->second.width;
    height = it->second.height;
    return true;
}

void SpriteCache::RememberSize(std::string_view svg, int width, int height) {
    CacheState& s = State();
    if (!s.open || !ValidSide(width) || !ValidSide(height)) return;
    LoadSizes();
    const std::uint64_t key = KeyOf(svg);
    auto [it, added] = s.sizes.try_emplace(key);
    if (added) s.order.push_back(key);
    SizeEntry& e = it->second;
    // An entry that came from the file and was not looked up yet still has `used` false, so it
    // goes on and marks the list dirty; a repeat in the same run stops here.
    if (!added && e.length == svg.size() && e.width == width && e.height == height && e.used) return;
    e = {svg.size(), width, height, true};
    s.sizesDirty = true;
}

void SpriteCache::Flush() {
    CacheState& s = State();
    if (!s.open || !s.sizesDirty) return;
    // Cleared before the write is tried, so a failed write is not repeated every frame.
    s.sizesDirty = false;
    if (s.writesOff) return;
    // What this run used comes first, so that the oldest unused entries are the ones left out.
    std::vector<std::uint64_t> kept;
    for (std::uint64_t key : s.order)
        if (s.sizes[key].used) kept.push_back(key);
    for (std::uint64_t key : s.order)
        if (!s.sizes[key].used && kept.size() < MaxSizeEntries) kept.push_back(key);
    // Needed when more sizes were used than the list may hold, since ParseSizes refuses a longer
    // list as a whole. With 4000 used and 300 unused entries, the loop above has already stopped
    // after 96 unused ones.
    if (kept.size() > MaxSizeEntries) kept.resize(MaxSizeEntries);
    std::string text = SizesHeader + std::to_string(FormatVersion) + "\n";
    for (std::uint64_t key : kept) {
        const SizeEntry& e = s.sizes[key];
        text += Hex(key) + " " + std::to_string(e.length) + " " + std::to_string(e.width) + " " +
                std::to_string(e.height) + "\n";
    }
    text += "checksum " + Hex(Hash(text.data(), text.size())) + "\n";
    std::string error;
    if (!DataFolder::WriteTextAtomic(SizesPath(), text, &error)) WritesFailed(error);
}

// A 64 x 32 request gives "r1-<16 hex digits>-<text length>-64x32.raster". The version in the name
// makes files of another format plain misses, while their ending still lets HoldRasterBytes count
// and remove them.
std::string SpriteCache::RasterPath(std::string_view svg, int width, int height) {
    std::string name = "r";
    name.append(std::to_string(FormatVersion)).append("-").append(Hex(KeyOf(svg))).append("-");
    name.append(std::to_string(svg.size())).append("-").append(std::to_string(width)).append("x");
    name.append(std::to_string(height)).append(RasterEnding);
    return (fs::path(State().folder) / name).string();
}

SDL_Surface* SpriteCache::FindRaster(std::string_view svg, int width, int height) {
    CacheState& s = State();
    if (!s.open || !ValidSide(width) || !ValidSide(height)) return nullptr;
    const std::string path = RasterPath(svg, width, height);
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return nullptr;
    // The largest file StoreRaster can produce, used as the limit for reading.
    const std::size_t most =
        sizeof(RasterHeader) + std::size_t(SvgHeader::MaxSide) * std::size_t(SvgHeader::MaxSide) * 4;
    std::string data, why;
    if (!GameFile::Read(path, data, &why, most)) {
        // Another game on the same folder may just have made room: a file gone is only a miss.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) RemoveDamaged(path, why);
        return nullptr;
    }
    RasterHeader h{};
    if (data.size() < sizeof h) {
        RemoveDamaged(path, "shorter than its header");
        return nullptr;
    }
    std::memcpy(&h, data.data(), sizeof h);
    if (std::memcmp(h.magic, RasterMagic, sizeof RasterMagic) != 0 || h.version != FormatVersion ||
        h.askedWidth != std::uint32_t(width) || h.askedHeight != std::uint32_t(height) ||
        h.contentHash != KeyOf(svg) || h.contentLength != svg.size()) {
        RemoveDamaged(path, "its header is not that of this picture");
        return nullptr;
    }
    // The sides are checked before they are multiplied, which bounds the product. A 2 x 2 raster
    // must be 56 + 16 = 72 bytes long.
    if (!ValidSide(h.width) || !ValidSide(h.height) ||
        data.size() != sizeof h + std::size_t(h.width) * h.height * 4) {
        RemoveDamaged(path, "its length does not match its pixel size");
        return nullptr;
    }
    const char* pixels = data.data() + sizeof h;
    if (Hash(pixels, data.size() - sizeof h) != h.pixelSum) {
        RemoveDamaged(path, "its checksum does not match");
        return nullptr;
    }
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return nullptr;
    const std::size_t row = std::size_t(h.width) * 4;
    // Rows lie without gaps in the file, while the surface's pitch may be wider than a row, so
    // they are copied one by one.
    for (std::uint32_t y = 0; y < h.height; ++y)
        std::memcpy(static_cast<char*>(surf->pixels) + std::size_t(y) * surf->pitch, pixels + y * row, row);
    // The file's time is its last use: the least recently used go first when the folder is too full.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return surf;
}

void SpriteCache::StoreRaster(std::string_view svg, int width, int height, const SDL_Surface* raster) {
    // Holds the raster to the same side limits that FindRaster checks, so that what is written can
    // be read back.
    CacheState& s = State();
    if (!s.open || s.writesOff || !raster || !raster->format ||
        raster->format->format != SDL_PIXELFORMAT_ARGB8888 || !ValidSide(width) || !ValidSide(height) ||
        !ValidSide(raster->w) || !ValidSide(raster->h))
        return;
    const std::size_t row = std::size_t(raster->w) * 4;
    std::string data(sizeof(RasterHeader) + row * std::size_t(raster->h), '\0');
    char* pixels = data.data() + sizeof(RasterHeader);
    // Packing the rows keeps the surface's padding bytes out of the file and out of the checksum.
    for (int y = 0; y < raster->h; ++y)
        std::memcpy(pixels + std::size_t(y) * row,
                    static_cast<const char*>(raster->pixels) + std::size_t(y) * raster->pitch, row);
    RasterHeader h{};
    std::memcpy(h.magic, RasterMagic, sizeof RasterMagic);
    h.version = FormatVersion;
    h.askedWidth = std::uint32_t(width);
    h.askedHeight = std::uint32_t(height);
    h.width = std::uint32_t(raster->w);
    h.height = std::uint32_t(raster->h);
    h.contentHash = KeyOf(svg);
    h.contentLength = svg.size();
    h.pixelSum = Hash(pixels, data.size() - sizeof h);
    std::memcpy(data.data(), &h, sizeof h);
    const std::string path = RasterPath(svg, width, height);
    std::string error;
    if (!DataFolder::WriteTextAtomic(path, data, &error)) {
        WritesFailed(error);
        return;
    }
    // While the total is still unknown, the scan in HoldRasterBytes counts the new file itself.
    if (s.rasterBytesKnown) s.rasterBytes += data.size();
    // Passing the new path spares it from removal, even when it alone is larger than the limit.
    HoldRasterBytes(path);
}

} // namespace engine
