#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SvgHeader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using CacheKey = std::tuple<std::string, float, float, float>;
std::map<CacheKey, std::shared_ptr<Sprite>>& Cache() {
    static std::map<CacheKey, std::shared_ptr<Sprite>> cache;
    return cache;
}

std::string ResolvePath(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return Assets::DefaultFolder() + "/" + std::string(path);
}

bool ReadFile(const std::string& path, std::string& out, std::string& why) {
    return GameFile::Read(path, out, &why);
}

// The SVG's own size, or false when the text does not parse into a picture.
// Text whose root tag states no size never reaches the SVG loader, which does not free everything on such
// input; nor does a picture too large to rasterise. Measuring rasterises the whole picture, so a size
// measured in an earlier run is taken from the sprite cache.
bool SvgSize(const std::string& svg, int& w, int& h) {
    if (!SvgHeader::Read(svg).FitsRaster()) return false;
    if (SpriteCache::FindSize(svg, w, h)) return true;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return false;
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (w <= 0 || h <= 0 || w > SvgHeader::MaxSide || h > SvgHeader::MaxSide) return false;
    SpriteCache::RememberSize(svg, w, h);
    return true;
}

constexpr int PlaceholderPixels = 64;

// Bytes of pixels held for sprites: in the surface and in the texture made from it (the software
// renderer keeps a copy of its own).
std::size_t PixelBytes(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u * 2u;
}

// The sprites holding rasters and those holding copies, with the bytes each kind holds in all.
struct Ledger {
    std::vector<Sprite*> holders;
    std::size_t bytes = 0;
    std::size_t setBudget = 0; // 0: the default, in screens
    std::size_t budget() const {
        if (setBudget > 0) return setBudget;
        const RenderDevice& d = Device();
        return static_cast<std::size_t>(Sprite::DefaultBudgetScreens) *
               PixelBytes(std::max(d.screenWidth, 1), std::max(d.screenHeight, 1));
    }
};
struct Books {
    Ledger rasters;
    Ledger copies;
};
Books& Book() {
    // Never destroyed: the cached sprites free their pixels at exit, after other statics have gone.
    static Books& books = *new Books;
    return books;
}

// A raster drawn in the last this many render passes stays, whatever the budget: one on screen now or a
// moment ago would otherwise be made again and again.
constexpr int64_t RasterGrace = 120;

// Which of `ages` (last drawn, bytes) to free, oldest first, until a quarter of the budget is free again
// (so that a run of new pixels does not look through every sprite each time): everything drawn at or
// before the returned pass, or nothing (-1).
int64_t OldestToFree(std::vector<std::pair<int64_t, std::size_t>>& ages, const Ledger& l) {
    std::sort(ages.begin(), ages.end());
    const std::size_t budget = l.budget();
    const std::size_t goal = budget - budget / 4;
    std::size_t bytes = l.bytes;
    int64_t cut = -1;
    for (std::size_t i = 0; i < ages.size() && bytes > goal;) {
        cut = ages[i].first;
        for (; i < ages.size() && ages[i].first == cut; ++i)
            bytes -= ages[i].second;
    }
    return cut;
}

} // namespace

void Sprite::SetRasterBudget(std::size_t bytes) {
    Book().rasters.setBudget = bytes;
    KeepRastersInBudget(Registry().renderCount);
}
void Sprite::SetCopyBudget(std::size_t bytes) {
    Book().copies.setBudget = bytes;
    KeepCopiesInBudget(Registry().renderCount);
}
std::size_t Sprite::RasterBudget() {
    return Book().rasters.budget();
}
std::size_t Sprite::CopyBudget() {
    return Book().copies.budget();
}
std::size_t Sprite::RasterBytes() {
    return Book().rasters.bytes;
}
std::size_t Sprite::CopyBytes() {
    return Book().copies.bytes;
}

template <class Pred> void Sprite::DropCopies(Pred drop) {
    if (tinted_.empty()) return;
    Ledger& l = Book().copies;
    std::erase_if(tinted_, [&](const Tinted& t) {
        if (!drop(t)) return false;
        l.bytes -= t.bytes;
        return true;
    });
    if (tinted_.empty()) std::erase(l.holders, this);
}

void Sprite::FreeRaster() {
    DropCopies([](const Tinted&) { return true; });
    if (!rasterSurface_) return;
    if (raster_->get()) {
        freedWidth_ = raster_->width();
        freedHeight_ = raster_->height();
    }
    raster_->Reset();
    SDL_FreeSurface(rasterSurface_);
    rasterSurface_ = nullptr;
    Ledger& l = Book().rasters;
    l.bytes -= rasterBytes_;
    rasterBytes_ = 0;
    std::erase(l.holders, this);
}

void Sprite::KeepRastersInBudget(int64_t frame) {
    const Ledger& l = Book().rasters;
    if (l.bytes <= l.budget()) return;
    std::vector<std::pair<int64_t, std::size_t>> ages;
    for (const Sprite* s : l.holders)
        if (s->lastDrawn_ < frame - RasterGrace) ages.emplace_back(s->lastDrawn_, s->rasterBytes_);
    const int64_t cut = OldestToFree(ages, l);
    if (cut < 0) return;
    const std::vector<Sprite*> holders = l.holders;
    for (Sprite* s : holders)
        if (s->lastDrawn_ <= cut) s->FreeRaster();
}

void Sprite::KeepCopiesInBudget(int64_t frame) {
    const Ledger& l = Book().copies;
    if (l.bytes <= l.budget()) return;
    std::vector<std::pair<int64_t, std::size_t>> ages;
    for (const Sprite* s : l.holders)
        for (const Tinted& t : s->tinted_)
            if (t.lastUsed < frame) ages.emplace_back(t.lastUsed, t.bytes);
    const int64_t cut = OldestToFree(ages, l);
    if (cut < 0) return;
    const std::vector<Sprite*> holders = l.holders;
    for (Sprite* s : holders)
        s->DropCopies([&](const Tinted& t) { return t.lastUsed <= cut; });
}

Sprite::~Sprite() {
    if (raster_) FreeRaster();
}

Bounds Sprite::bounds() const {
    Vector2 s = size();
    Vector3 mn{-pivot_.x * s.x, -pivot_.y * s.y, 0};
    Vector3 mx{(1 - pivot_.x) * s.x, (1 - pivot_.y) * s.y, 0};
    return Bounds::FromMinMax(mn, mx);
}

std::shared_ptr<Sprite> Sprite::MakePlaceholder(std::string name, float pixelsPerUnit, Vector2 pivot) {
    auto tex = std::make_shared<Texture2D>(PlaceholderPixels, PlaceholderPixels);
    const int cell = PlaceholderPixels / 8;
    for (int y = 0; y < PlaceholderPixels; ++y)
        for (int x = 0; x < PlaceholderPixels; ++x)
            tex->SetPixel(x, y, ((x / cell + y / cell) % 2 == 0) ? Color32(255, 0, 255) : Color32(0, 0, 0));
    tex->filterMode = FilterMode::Point;
    tex->name = name;
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = std::move(name);
    s->texture_ = tex;
    s->rect_ = {0, 0, static_cast<float>(PlaceholderPixels), static_cast<float>(PlaceholderPixels)};
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->placeholder_ = true;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svg, std::string name, float pixelsPerUnit,
                                        Vector2 pivot) {
    if (pixelsPerUnit <= 0) {
        Debug::LogWarning("Sprite " + name + ": pixels per unit must be positive; using 100");
        pixelsPerUnit = 100.0f;
    }
    int w = 0, h = 0;
    if (!SvgSize(svg, w, h)) {
        Debug::LogError("Sprite file broken: " + name);
        return MakePlaceholder(std::move(name), pixelsPerUnit, pivot);
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = std::move(name);
    s->svg_ = std::move(svg);
    s->rect_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->raster_ = std::make_unique<GpuTexture>();
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path, float pixelsPerUnit, Vector2 pivot) {
    CacheKey key{std::string(path), pixelsPerUnit, pivot.x, pivot.y};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string text, why;
    std::shared_ptr<Sprite> s;
    if (!ReadFile(ResolvePath(path), text, why)) {
        Debug::LogError("Sprite file missing: " + std::string(path) + " (" + why + ")");
        s = MakePlaceholder(std::string(path), pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f, pivot);
    } else {
        s = FromSvg(std::move(text), std::string(path), pixelsPerUnit, pivot);
    }
    cache[key] = s;
    return s;
}

void Sprite::ClearCache() {
    Cache().clear();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Debug::LogError("Sprite.Create: no texture");
        return MakePlaceholder("(no texture)", pixelsPerUnit, pivot);
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = texture->name;
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

draw::DrawImage Sprite::Image(float pixelWidth, float pixelHeight, Color32 tint) {
    draw::DrawImage img;
    img.texture = TextureFor(pixelWidth, pixelHeight, img.src);
    if (!img.texture || texture_) return img;
    img.surface = rasterSurface_;
    if (!Device().software || !rasterSurface_) return img;
    int w = static_cast<int>(std::lround(std::fabs(pixelWidth)));
    int h = static_cast<int>(std::lround(std::fabs(pixelHeight)));
    const bool sameSize = std::abs(w - rasterSurface_->w) <= 1 && std::abs(h - rasterSurface_->h) <= 1;
    if (sameSize) {
        w = rasterSurface_->w;
        h = rasterSurface_->h;
    }
    const bool white = tint == Color32(255, 255, 255, 255);
    if ((sameSize && white) || w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > 2048 * 2048) return img;
    const int64_t frame = Registry().renderCount;
    const uint32_t key = draw::Pack(tint);
    // Copies made on a device that has gone since are dropped.
    DropCopies([](const Tinted& t) { return !t.tex->get(); });
    for (auto& t : tinted_)
        if (t.key == key && t.w == w && t.h == h) {
            t.lastUsed = frame;
            return {t.tex->get(), t.surface.get(), {0, 0, w, h}, true};
        }
    constexpr std::size_t MaxCopies = 32;
    if (tinted_.size() >= MaxCopies) {
        // Forget copies not drawn this frame (a fade or a size tween leaves many behind).
        DropCopies([&](const Tinted& t) { return t.lastUsed < frame; });
        if (tinted_.size() >= MaxCopies) return img;
    }
    std::shared_ptr<SDL_Surface> scaled;
    SDL_Surface* base = rasterSurface_;
    if (!sameSize) {
        scaled.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        if (!scaled || SDL_SoftStretchLinear(rasterSurface_, nullptr, scaled.get(), nullptr) != 0) return img;
        base = scaled.get();
    }
    std::shared_ptr<SDL_Surface> surf =
        white ? scaled : std::shared_ptr<SDL_Surface>(draw::BakeTint(base, tint), SDL_FreeSurface);
    SDL_Texture* tex = surf ? draw::MakeTexture(Device().sdl, surf.get()) : nullptr;
    if (!tex) return img;
    Ledger& copies = Book().copies;
    if (tinted_.empty()) copies.holders.push_back(this);
    tinted_.push_back({key, w, h, std::make_unique<GpuTexture>(), surf, frame, PixelBytes(w, h)});
    tinted_.back().tex->Set(tex);
    copies.bytes += tinted_.back().bytes;
    KeepCopiesInBudget(frame);
    return {tex, surf.get(), {0, 0, w, h}, true};
}

int Sprite::rasterWidth() const {
    return raster_ ? raster_->width() : 0;
}
int Sprite::rasterHeight() const {
    return raster_ ? raster_->height() : 0;
}

bool Sprite::Rasterise(int w, int h) {
    SDL_Renderer* r = Device().sdl;
    if (!r) return false;
    SDL_Surface* surf = SpriteCache::FindRaster(svg_, w, h);
    if (!surf) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
        surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surf) return false;
        // The blitter's fast paths work on ARGB8888, the headless screen's format.
        if (SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surf);
            surf = conv;
        }
        SpriteCache::StoreRaster(svg_, w, h, surf);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
    if (!tex) {
        SDL_FreeSurface(surf);
        return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    FreeRaster();
    raster_->Set(tex);
    rasterSurface_ = surf;
    rasterBytes_ = PixelBytes(surf->w, surf->h);
    freedWidth_ = freedHeight_ = 0;
    Ledger& rasters = Book().rasters;
    rasters.holders.push_back(this);
    rasters.bytes += rasterBytes_;
    KeepRastersInBudget(Registry().renderCount);
    return true;
}

SDL_Texture* Sprite::TextureFor(float pixelWidth, float pixelHeight, int src[4]) {
    if (texture_) {
        SDL_Texture* t = texture_->DrawTexture();
        int th = texture_->height();
        src[0] = static_cast<int>(rect_.x);
        src[1] = static_cast<int>(th - rect_.y - rect_.height);
        src[2] = static_cast<int>(rect_.width);
        src[3] = static_cast<int>(rect_.height);
        return t;
    }
    if (!raster_) return nullptr;
    // Rasterise at the wanted size, keeping the SVG's proportions; a raster is reused until a draw
    // needs it more than 15% larger, so a sprite is normally rasterised once.
    float want = std::max(std::fabs(pixelWidth) / rect_.width, std::fabs(pixelHeight) / rect_.height);
    want = std::clamp(want, 1.0f / 64.0f, 16.0f);
    // A raster freed for the budget is made again at the size it had, unless this draw would have
    // needed a larger one anyway.
    lastDrawn_ = Registry().renderCount;
    SDL_Texture* tex = raster_->get();
    const bool freed = !tex && freedWidth_ > 0;
    float have = tex     ? static_cast<float>(raster_->width()) / rect_.width
                 : freed ? static_cast<float>(freedWidth_) / rect_.width
                         : 0.0f;
    if (!tex || want > have * 1.15f) {
        int w = std::max(1, static_cast<int>(std::ceil(rect_.width * want)));
        int h = std::max(1, static_cast<int>(std::ceil(rect_.height * want)));
        SvgHeader::CapRasterSize(w, h);
        if (freed && !(want > have * 1.15f && w > freedWidth_)) {
            w = freedWidth_;
            h = freedHeight_;
        }
        if ((!tex || w > raster_->width()) && !Rasterise(w, h) && !tex) return nullptr;
        tex = raster_->get();
    }
    src[0] = src[1] = 0;
    src[2] = raster_->width();
    src[3] = raster_->height();
    return tex;
}

} // namespace engine
