#pragma once
// Text rendering with SDL2_ttf. The font file is looked for once: $BRIMFUL_FONT, then Quicksand
// (fonts-quicksand), then DejaVu Sans (fonts-dejavu-core). With none, one clear error is logged and text
// draws nothing.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawImage.h"
#include "engine/render/PixelImage.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class GpuTexture;

enum class TextAlign { Left, Center, Right };

class Font {
public:
    // The font file in use; empty when none was found. Looked for once, with Locate.
    static const std::string& path();
    // The font file to use ($BRIMFUL_FONT, then the installed candidates), read whole into `bytes`;
    // empty when none can be read. Only regular files of a sane size are read (a FIFO or a link to a
    // device is passed over, with a warning when $BRIMFUL_FONT names it).
    static std::string Locate(std::string& bytes);
    static bool available() { return !path().empty(); }
    // Size in pixels of one line of `text` at `pixelSize`.
    static Vector2Int Measure(const std::string& text, int pixelSize);
    // Height of a line at `pixelSize` (ascent + descent).
    static int LineHeight(int pixelSize);
    // Closes the open font sizes and SDL_ttf (they open again when next needed).
    static void CloseAll();
};

// One label's rendering, kept until its text, size, wrap width or alignment changes. The texture is
// white: colour comes from modulation when drawing, so colour changes never re-render.
class TextTexture {
public:
    TextTexture();
    ~TextTexture();
    TextTexture(const TextTexture&);
    TextTexture& operator=(const TextTexture&) = delete;
    // wrapWidth 0: one line per text line, no wrapping. Null when nothing to draw (or no device/font).
    SDL_Texture* Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, int& w, int& h);
    // The same as a picture to draw, with `tint` multiplied in when rendering in software.
    draw::DrawImage Image(const std::string& text, int pixelSize, int wrapWidth, TextAlign align,
                          Color32 tint);
    int renders() const { return renders_; }

private:
    std::unique_ptr<GpuTexture> tex_;
    std::unique_ptr<GpuTexture> tinted_;
    uint32_t tintKey_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Surface* tintedSurface_ = nullptr;
    std::string text_;
    int size_ = 0, wrap_ = 0;
    TextAlign align_ = TextAlign::Left;
    int renders_ = 0;
};

} // namespace engine
