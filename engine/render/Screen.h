#pragma once
#include <string>

// The game's view in pixels: the letterboxed content area of the window, or the headless image.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi() { return 96.0f; }
    // The display's current resolution as text: "1080 x 1920 @ 60Hz".
    static std::string currentResolutionText();
};

enum class ColorSpace { Gamma, Linear };

// How colours are treated when rendering. Everything here draws in gamma space; the flag tells shaders
// (and the game) which space their colour values are meant in.
class QualitySettings {
public:
    static ColorSpace activeColorSpace();
    static void setActiveColorSpace(ColorSpace space);
    // The game has one quality level.
    static int GetQualityLevel() { return 0; }
    static const char* levelName(int /*level*/) { return "High"; }
};

} // namespace engine
