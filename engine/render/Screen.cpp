/*
 * Reads the view's size from the shared render device on each call, and keeps the colour space as
 * an int in the render registry, cast to the enum on reading.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

int Screen::width() {
    return Device().screenWidth;
}
int Screen::height() {
    return Device().screenHeight;
}

std::string Screen::currentResolutionText() {
    return std::to_string(width()) + " x " + std::to_string(height()) + " @ 60Hz";
}

ColorSpace QualitySettings::activeColorSpace() {
    return static_cast<ColorSpace>(Registry().colorSpace);
}
void QualitySettings::setActiveColorSpace(ColorSpace s) {
    Registry().colorSpace = static_cast<int>(s);
}

} // namespace engine
