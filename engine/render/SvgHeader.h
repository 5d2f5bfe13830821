#pragma once
// What the root <svg> tag of a sprite file says about its size, read before the SVG loader sees the text.
//
// The loader rasterises a picture at the size the file states when it is asked for that size, so a file
// stating 99999999 x 99999999 would ask for petabytes. Sprites whose stated size is not a number that can
// be read, or is beyond MaxSide, are broken sprites; raster sizes asked for while drawing are capped the
// same way.
#include <string_view>

namespace engine {

struct SvgHeader {
    // The largest picture side, in pixels, that is rasterised.
    static constexpr int MaxSide = 4096;

    // The root tag is complete and states a size: width and height, or a viewBox.
    bool statesSize = false;
    // The size the picture will have, in pixels (CSS units at 96 per inch): width and height when both
    // are absolute lengths, otherwise the viewBox's.
    double width = 0;
    double height = 0;

    static SvgHeader Read(std::string_view svg);
    // Whether the stated size can be rasterised (both sides at most MaxSide).
    bool FitsRaster() const;
    // Scales a wanted raster size down, keeping its proportions, so that neither side exceeds MaxSide.
    static void CapRasterSize(int& width, int& height);
};

} // namespace engine
