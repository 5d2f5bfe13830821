/*
 * Loads one font file into memory, opens it at each pixel size asked for and renders labels into
 * textures that are kept between draws. Measure, LineHeight and TextTexture::Get obtain their font
 * from FontAt, which opens a size on first use and shares it among labels. TextTexture::Image goes
 * through Get first and, when rendering in software, adds a copy with the colour multiplied in.
 * Font::CloseAll drops the open sizes but not the file's bytes, so later calls reopen from memory.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// No real font file comes near this; it keeps a huge file named by mistake out of memory.
constexpr std::size_t kMaxFontBytes = std::size_t(64) << 20;

// The font in use, read once and kept for every size opened from it.
struct FontFile {
    std::string path;
    // Must stay alive and unchanged while a size is open: SDL_RWFromConstMem reads from this
    // memory without copying it.
    std::string bytes;
};

// The static is filled on the first call, so the search and its messages happen once; an empty
// result is kept too and not looked for again.
const FontFile& TheFont() {
    static const FontFile font = [] {
        FontFile f;
        f.path = Font::Locate(f.bytes);
        return f;
    }();
    return font;
}

// Open fonts by pixel size, kept until CloseAll.
std::map<int, TTF_Font*>& Fonts() {
    static std::map<int, TTF_Font*> fonts;
    return fonts;
}

// Returns null when there is no font file. After a failure to start SDL_ttf or to open a size,
// `failed` makes later calls return null at once, so a label drawn every frame does not log the
// error every frame.
TTF_Font* FontAt(int size) {
    auto& fonts = Fonts();
    static bool failed = false;
    if (failed || Font::path().empty()) return nullptr;
    // Clamped before the lookup, so the table's keys are the sizes really opened: 600 and 512
    // share one entry.
    size = std::clamp(size, 1, 512);
    if (auto it = fonts.find(size); it != fonts.end()) return it->second;
    // Checked for each size not yet open, because CloseAll may have shut SDL_ttf down since the
    // last one.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
        failed = true;
        return nullptr;
    }
    const std::string& bytes = TheFont().bytes;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands `in` to SDL_ttf, which closes it with the font, or at once when opening fails.
    TTF_Font* f = in ? TTF_OpenFontRW(in, 1, size) : nullptr;
    if (!f) {
        Debug::LogError("Text: cannot open font " + Font::path() + ": " + TTF_GetError());
        failed = true;
        return nullptr;
    }
    fonts[size] = f;
    return f;
}

} // namespace

std::string Font::Locate(std::string& bytes) {
    bytes.clear();
    std::string why;
    // An unset or empty variable is passed over silently; one naming an unreadable file gives a
    // warning and the search goes on with the candidates.
    if (const char* env = std::getenv("BRIMFUL_FONT"); env && *env) {
        if (GameFile::Read(env, bytes, &why, kMaxFontBytes)) return env;
        Debug::LogWarning(std::string("BRIMFUL_FONT names no font file that can be read: ") + env + " (" +
                          why + ")");
    }
    static const char* candidates[] = {
        "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
        "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
        "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* c : candidates)
        if (GameFile::Read(c, bytes, nullptr, kMaxFontBytes)) return c;
    Debug::LogError("No font found: install fonts-quicksand or fonts-dejavu-core (or set BRIMFUL_FONT); "
                    "text will not be drawn");
    return {};
}

const std::string& Font::path() {
    return TheFont().path;
}

Vector2Int Font::Measure(const std::string& text, int pixelSize) {
    TTF_Font* f = FontAt(pixelSize);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return {w, h};
}

// Fonts have to be closed before TTF_Quit, and the table emptied, or FontAt would hand out closed
// fonts.
void Font::CloseAll() {
    for (auto& [size, f] : Fonts())
        TTF_CloseFont(f);
    Fonts().clear();
    if (TTF_WasInit()) TTF_Quit();
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* f = FontAt(pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

TextTexture::TextTexture() : tex_(std::make_unique<GpuTexture>()), tinted_(std::make_unique<GpuTexture>()) {}
TextTexture::~TextTexture() {
    if (surface_) SDL_FreeSurface(surface_);
    if (tintedSurface_) SDL_FreeSurface(tintedSurface_);
}
// Copies no rendering: the surfaces are raw pointers freed by the destructor, so sharing them
// would free them twice. The copy renders its own on its first Get.
TextTexture::TextTexture(const TextTexture&)
    : tex_(std::make_unique<GpuTexture>()), tinted_(std::make_unique<GpuTexture>()) {}

draw::DrawImage TextTexture::Image(const std::string& text, int pixelSize, int wrapWidth, TextAlign align,
                                   Color32 tint) {
    draw::DrawImage img;
    int w = 0, h = 0;
    img.texture = Get(text, pixelSize, wrapWidth, align, w, h);
    img.src[2] = w;
    img.src[3] = h;
    if (!img.texture) return img;
    img.surface = surface_;
    // With a GPU, without a surface or for plain white, the white picture is returned with
    // `tinted` false, and ImageQuad applies the colour while drawing.
    if (!Device().software || !surface_ || tint == Color32(255, 255, 255, 255)) return img;
    uint32_t key = draw::Pack(tint);
    SDL_Texture* t = tinted_->get();
    // The key alone is not enough: it starts as 0, which is also the key of a fully transparent
    // black tint, and Get drops the tinted copy without touching the key.
    if (!t || key != tintKey_ || !tintedSurface_) {
        SDL_Surface* s = draw::BakeTint(surface_, tint);
        t = draw::MakeTexture(Device().sdl, s);
        if (!t) {
            if (s) SDL_FreeSurface(s);
            return img;
        }
        tinted_->Set(t);
        // A new surface replaces the old one instead of being written over it, since a recorded
        // blit may still hold a reference and relies on its pixels not changing.
        if (tintedSurface_) SDL_FreeSurface(tintedSurface_);
        tintedSurface_ = s;
        tintKey_ = key;
    }
    img.texture = t;
    img.surface = tintedSurface_;
    img.tinted = true;
    return img;
}

SDL_Texture* TextTexture::Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, int& w,
                              int& h) {
    // Set first, so each null return leaves a size of 0 by 0.
    w = h = 0;
    SDL_Renderer* r = Device().sdl;
    if (!r || text.empty() || pixelSize <= 0) return nullptr;
    SDL_Texture* tex = tex_->get();
    if (tex && text == text_ && pixelSize == size_ && wrapWidth == wrap_ && align == align_) {
        w = tex_->width();
        h = tex_->height();
        return tex;
    }
    TTF_Font* f = FontAt(pixelSize);
    if (!f) return nullptr;
    // The alignment is stored in the font, which labels of the same size share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
    // Rendered in white so that a tint can be multiplied in later. A negative width is raised to 0
    // because the unsigned cast would turn -1 into 4294967295; 0 breaks lines only at newlines.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!s) {
        tex_->Reset();
        return nullptr;
    }
    // BakeTint expects ARGB8888 pixels.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        if (SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(s);
            s = conv;
        }
    tex = SDL_CreateTextureFromSurface(r, s);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    // The tinted copy was made from the previous text; without it, Image bakes a new one from the
    // new surface.
    tinted_->Reset();
    if (tintedSurface_) SDL_FreeSurface(tintedSurface_);
    tintedSurface_ = nullptr;
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    tex_->Set(tex);
    text_ = text;
    size_ = pixelSize;
    wrap_ = wrapWidth;
    align_ = align;
    ++renders_;
    w = tex_->width();
    h = tex_->height();
    return tex;
}

} // namespace engine
