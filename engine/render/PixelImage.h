#pragma once
// Raw 8-bit RGBA pixels in memory order r, g, b, a (SDL_PIXELFORMAT_RGBA32), rows from the top down.
// CPU shaders read and write these buffers directly.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(const Color& c) {
        auto q = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};
static_assert(sizeof(Color32) == 4);

// A view of pixels owned elsewhere. `pitch` counts pixels per row (at least `width`).
struct PixelView {
    Color32* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    Color32* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    Color32& at(int x, int y) const { return row(y)[x]; }
    // Nearest texel at normalised coordinates (u right, v up, as screen positions are).
    Color32 SampleNearest(float u, float v) const {
        int x = Mathf::Clamp(static_cast<int>(u * width), 0, width - 1);
        int y = Mathf::Clamp(static_cast<int>((1.0f - v) * height), 0, height - 1);
        return at(x, y);
    }
    Color SampleBilinear(float u, float v) const;
};

// An owned image.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Color32 fill = {});
    void Resize(int width, int height, Color32 fill = {});
    void Fill(Color32 c);
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Color32* data() { return data_.data(); }
    const Color32* data() const { return data_.data(); }
    Color32& at(int x, int y) { return data_[static_cast<std::size_t>(y) * width_ + x]; }
    const Color32& at(int x, int y) const { return data_[static_cast<std::size_t>(y) * width_ + x]; }
    PixelView view() { return {data_.data(), width_, height_, width_}; }
    // Read-only use; the pointer is non-const only because PixelView is one type for both.
    PixelView view() const { return {const_cast<Color32*>(data_.data()), width_, height_, width_}; }
    void Clear() {
        data_.clear();
        data_.shrink_to_fit();
        width_ = height_ = 0;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> data_;
};

} // namespace engine
