#pragma once
// What a sprite or a text label hands the drawing code.
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
namespace draw {

// A picture ready to draw: its texture, the area of it to draw (x, y, w, h; y down) and, when it has
// one, the CPU copy of the texture's pixels (ARGB8888), which lets the software path blit directly.
// `tinted`: the colour asked for is already multiplied in; draw it white.
struct DrawImage {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    int src[4] = {0, 0, 0, 0};
    bool tinted = false;
    explicit operator bool() const { return texture != nullptr; }
};

} // namespace draw
} // namespace engine
