// Where a sprite lands when its raster is drawn unscaled: a picture within a pixel of its raster's size
// is blitted at the raster's own size, centred where the sprite is, so small sprites (the liquid's
// drops) are not all pushed right and down by half the difference.
#include "RenderTestSupport.h"

#include <cmath>

using namespace engine;

namespace {

class SpritePlacementTest : public rt::RenderTest {};

// First and one-past-last drawn pixel of a row (or column) through the square, as a centre.
float DrawnCentre(const PixelImage& img, bool alongX, int through) {
    int first = -1, last = -1;
    const int n = alongX ? img.width() : img.height();
    for (int i = 0; i < n; ++i) {
        const Color32 c = alongX ? img.at(i, through) : img.at(through, i);
        if (c.r > 128) {
            if (first < 0) first = i;
            last = i;
        }
    }
    return first < 0 ? -1.0f : (first + last + 1) * 0.5f;
}

} // namespace

TEST_F(SpritePlacementTest, ARasterDrawnAtItsOwnSizeStaysCentredOnTheSprite) {
    InitDevice(); // 540 x 960, 96 pixels a unit
    MakeCamera();
    // 11.5 pixels wide on screen: rasterised at 12 and drawn unscaled.
    SpriteRenderer* sq = MakeSquare({0, 0, 0}, Color(1, 0, 0, 1), 11.5f / 96.0f);
    const int steps = 8;
    float sumX = 0, sumY = 0, worstX = 0, worstY = 0;
    for (int k = 0; k < steps; ++k) {
        const float f = static_cast<float>(k) / steps; // sub-pixel offset, in pixels
        sq->transform()->setPosition({f / 96.0f, -f / 96.0f, 0});
        PixelImage img = Frame();
        // Screen centre (270, 480); y grows downwards in the image, so -f up is +f down.
        const float dx = DrawnCentre(img, true, 480) - (270.0f + f);
        const float dy = DrawnCentre(img, false, 270) - (480.0f + f);
        sumX += dx, sumY += dy;
        worstX = std::max(worstX, std::fabs(dx));
        worstY = std::max(worstY, std::fabs(dy));
    }
    // Rounding to whole pixels moves it by at most half a pixel, either way alike.
    EXPECT_LE(worstX, 0.5f);
    EXPECT_LE(worstY, 0.5f);
    EXPECT_NEAR(sumX / steps, 0.0f, 0.1f);
    EXPECT_NEAR(sumY / steps, 0.0f, 0.1f);
}
