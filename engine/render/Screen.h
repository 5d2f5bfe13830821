#pragma once
// The game's view in pixels: the letterboxed content area of the window, or the headless image.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi() { return 96.0f; }
};

enum class ColorSpace { Gamma, Linear };

// How colours are treated when rendering. Everything here draws in gamma space; the flag tells shaders
// (and the game) which space their colour values are meant in.
class QualitySettings {
public:
    static ColorSpace activeColorSpace();
    static void setActiveColorSpace(ColorSpace space);
};

} // namespace engine
