/*
 * Samples pixel views with filtering and manages the storage of owned images.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>

namespace engine {

Color PixelView::SampleBilinear(float u, float v) const {
    // Texel centres lie at half positions: with width 4, u = 0.5 gives fx = 1.5, an even mix of
    // texels 1 and 2. The view must not be empty.
    float fx = u * width - 0.5f;
    float fy = (1.0f - v) * height - 0.5f;
    // Floor, not a plain cast: fx = -0.5 must give -1, keeping tx within 0 to 1.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto px = [&](int x, int y) {
        return at(Mathf::Clamp(x, 0, width - 1), Mathf::Clamp(y, 0, height - 1)).ToColor();
    };
    Color top = Color::Lerp(px(x0, y0), px(x0 + 1, y0), tx);
    Color bottom = Color::Lerp(px(x0, y0 + 1), px(x0 + 1, y0 + 1), tx);
    return Color::Lerp(top, bottom, ty);
}

PixelImage::PixelImage(int width, int height, Color32 fill) {
    Resize(width, height, fill);
}

// Refills every pixel, even when the size stays the same; negative sizes become 0.
void PixelImage::Resize(int width, int height, Color32 fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    data_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

void PixelImage::Fill(Color32 c) {
    std::fill(data_.begin(), data_.end(), c);
}

} // namespace engine
