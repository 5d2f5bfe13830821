#pragma once
// What sprites cost to make, kept in a folder from one run to the next: the pixel size each SVG text
// measures at, and the rasters drawn, so that a start does not rasterise every picture again.
//
// Every entry is keyed by the SVG text's content (a hash and its length) and, for a raster, the pixel
// size asked for, under a format version. What is read back is checked before it is used (the header
// against the key, the length against the pixel size, a checksum over the pixels, sizes within
// SvgHeader::MaxSide); an entry that fails is logged once, removed and made again, never shown.
//
//   SpriteCache::Open(DataFolder::PathOf(SpriteCache::FolderName));   // the game, at start
//   SpriteCache::Flush();                                             // after each frame (the host)
//
// Closed (the default, and in tests unless they open one) nothing is read or written. Files are written
// through DataFolder::WriteTextAtomic; a folder that cannot be written means no cache for the rest of
// the run, said in one line. The rasters are held to MaxRasterBytes on disk (the least recently used go
// first) and the size list to MaxSizeEntries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

class SpriteCache {
public:
    SpriteCache() = delete;

    static constexpr const char* FolderName = "sprite-cache";
    // The name of the size list inside the folder.
    static constexpr const char* SizesName = "sizes.txt";
    // Raised whenever what an entry holds or means changes: older entries are then misses.
    static constexpr int FormatVersion = 1;
    static constexpr std::size_t MaxSizeEntries = 4096;
    static constexpr std::uint64_t MaxRasterBytes = std::uint64_t(64) << 20;

    // Keeps the cache in `folder` (made when first written). Closes an open one first.
    static void Open(const std::string& folder);
    // Writes what is pending, then forgets the folder.
    static void Close();
    static bool IsOpen();
    static const std::string& Folder();

    // The size an SVG text rasterises at by itself, when an earlier measure of the same text is kept.
    static bool FindSize(std::string_view svg, int& width, int& height);
    // Keeps a measured size (written at the next Flush).
    static void RememberSize(std::string_view svg, int width, int height);

    // A raster of the SVG text asked for at `width` x `height` pixels, as kept by StoreRaster: an
    // ARGB8888 surface the caller frees, or null when none is kept (or the kept one fails its checks).
    static SDL_Surface* FindRaster(std::string_view svg, int width, int height);
    // Keeps an ARGB8888 raster of the SVG text made for the size asked for.
    static void StoreRaster(std::string_view svg, int width, int height, const SDL_Surface* raster);

    // The most raster bytes kept on disk (MaxRasterBytes unless a test lowers it; Open keeps it).
    static void SetRasterByteLimit(std::uint64_t bytes);

    // Writes the size list when it gained entries since the last write.
    static void Flush();

    // The file a raster is kept in (tests damage it).
    static std::string RasterPath(std::string_view svg, int width, int height);
    // The hash entries are keyed and checked by.
    static std::uint64_t Hash(const void* data, std::size_t size);
};

} // namespace engine
