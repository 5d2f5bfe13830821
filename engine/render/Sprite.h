#pragma once
// A picture for sprite renderers and UI images.
//
// Sprites come from SVG files under assets/ and are rasterised when first drawn, at the pixel size the
// screen needs (again only when a later draw needs it noticeably larger, and never beyond
// SvgHeader::MaxSide pixels a side). A missing or broken file, or one stating a size too large to
// rasterise, gives a magenta checker placeholder and one error line naming the file.
//
// What sprites keep in memory has two budgets shared by all sprites, looked at whenever a raster or a
// copy is made. Rasters: past theirs, the rasters of sprites not drawn for a couple of seconds are freed,
// longest undrawn first, and made again at the same size when next drawn. Sized and tinted copies (software
// rendering, see Image): past theirs, the copies drawn longest ago are freed, never one drawn in the current
// frame. Either way the picture drawn is the same as if nothing had been freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawImage.h"
#include "engine/render/PixelImage.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture;
class GpuTexture;

class Sprite {
public:
    // `path` is relative to the assets folder ("sprites/glass.svg") or absolute. Loads are cached by
    // path, pixels per unit and pivot.
    static std::shared_ptr<Sprite> Load(std::string_view path, float pixelsPerUnit = 100.0f,
                                        Vector2 pivot = {0.5f, 0.5f});
    // A sprite from SVG text (tests, generated pictures). `name` is used in logs.
    static std::shared_ptr<Sprite> FromSvg(std::string svg, std::string name, float pixelsPerUnit = 100.0f,
                                           Vector2 pivot = {0.5f, 0.5f});
    // A sprite over part of a texture; `rect` in texture pixels with y up from the bottom row.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // Forgets cached loads (the next Load reads the file again).
    static void ClearCache();

    ~Sprite();

    const std::string& name() const { return name_; }
    // In source pixels: the SVG's own size, or the texture area.
    Rect rect() const { return rect_; }
    // Normalised pivot (0,0 bottom left .. 1,1 top right).
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units (rect size / pixels per unit).
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Local bounds around the pivot, in world units.
    Bounds bounds() const;
    bool isPlaceholder() const { return placeholder_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // The texture to draw for an on-screen size in pixels, and the area of it to draw (x, y, w, h with y
    // down, SDL style). Null without a device.
    SDL_Texture* TextureFor(float pixelWidth, float pixelHeight, int srcRect[4]);
    // What to draw for that size and tint. In software rendering a copy of the raster at exactly that
    // size with the tint multiplied in is made and kept while it is used (untinted, unscaled copies are
    // what the software path draws fast); with too many in use in one frame the raster comes as it is and
    // is scaled and tinted while drawing.
    draw::DrawImage Image(float pixelWidth, float pixelHeight, Color32 tint);
    // Size of the current raster (0 before the first draw or after it was freed); tests read it.
    int rasterWidth() const;
    int rasterHeight() const;
    int copyCount() const { return static_cast<int>(tinted_.size()); }

    // The budgets, and the bytes all sprites hold now (pixels and the textures made from them). Unless
    // set in bytes (0 goes back to the default), each budget is this many screens' worth of pixels, so
    // that it follows the size sprites are drawn at.
    static constexpr int DefaultBudgetScreens = 7;
    static void SetRasterBudget(std::size_t bytes);
    static void SetCopyBudget(std::size_t bytes);
    static std::size_t RasterBudget();
    static std::size_t CopyBudget();
    static std::size_t RasterBytes();
    static std::size_t CopyBytes();

private:
    Sprite() = default;
    static std::shared_ptr<Sprite> MakePlaceholder(std::string name, float pixelsPerUnit, Vector2 pivot);
    bool Rasterise(int w, int h);
    void FreeRaster();
    template <class Pred> void DropCopies(Pred drop);
    static void KeepRastersInBudget(int64_t frame);
    static void KeepCopiesInBudget(int64_t frame);

    std::string name_;
    std::string svg_;
    std::shared_ptr<Texture> texture_;
    Rect rect_{};
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    bool placeholder_ = false;
    std::unique_ptr<GpuTexture> raster_;
    SDL_Surface* rasterSurface_ = nullptr;
    std::size_t rasterBytes_ = 0;
    int64_t lastDrawn_ = 0;
    // The size of a raster freed for the budget, made again at that size.
    int freedWidth_ = 0, freedHeight_ = 0;
    struct Tinted {
        uint32_t key;
        int w, h;
        std::unique_ptr<GpuTexture> tex;
        std::shared_ptr<SDL_Surface> surface;
        int64_t lastUsed;
        std::size_t bytes;
    };
    std::vector<Tinted> tinted_;
};

} // namespace engine
