#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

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

} // namespace

Sprite::~Sprite() {
    if (rasterSurface_) SDL_FreeSurface(rasterSurface_);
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
    std::erase_if(tinted_, [](const Tinted& t) { return !t.tex->get(); });
    for (auto& t : tinted_)
        if (t.key == key && t.w == w && t.h == h) {
            t.lastUsed = frame;
            return {t.tex->get(), t.surface.get(), {0, 0, w, h}, true};
        }
    constexpr std::size_t MaxCopies = 32;
    if (tinted_.size() >= MaxCopies) {
        // Forget copies not drawn this frame (a fade or a size tween leaves many behind).
        std::erase_if(tinted_, [&](const Tinted& t) { return t.lastUsed < frame; });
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
    tinted_.push_back({key, w, h, std::make_unique<GpuTexture>(), surf, frame});
    tinted_.back().tex->Set(tex);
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
    raster_->Set(tex);
    if (rasterSurface_) SDL_FreeSurface(rasterSurface_);
    rasterSurface_ = surf;
    tinted_.clear();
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
    SDL_Texture* tex = raster_->get();
    float have = tex ? static_cast<float>(raster_->width()) / rect_.width : 0.0f;
    if (!tex || want > have * 1.15f) {
        int w = std::max(1, static_cast<int>(std::ceil(rect_.width * want)));
        int h = std::max(1, static_cast<int>(std::ceil(rect_.height * want)));
        SvgHeader::CapRasterSize(w, h);
        if ((!tex || w > raster_->width()) && !Rasterise(w, h) && !tex) return nullptr;
        tex = raster_->get();
    }
    src[0] = src[1] = 0;
    src[2] = raster_->width();
    src[3] = raster_->height();
    return tex;
}

} // namespace engine
