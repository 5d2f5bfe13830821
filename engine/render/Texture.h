#pragma once
// Images that renderers and materials draw with: CPU images (Texture2D) and render textures.
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

struct SDL_Texture;

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Pixels for CPU shaders and tests, brought up to date from the GPU copy when that is newer.
    // An empty view when the texture holds no pixels.
    virtual PixelView ReadPixels() = 0;
    // The SDL texture to draw with, uploaded from the CPU copy when that is newer; null without a device.
    virtual SDL_Texture* DrawTexture() = 0;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
};

// A texture whose pixels are set from code.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, Color32 fill = {});
    ~Texture2D() override;
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    PixelView ReadPixels() override { return image_.view(); }
    SDL_Texture* DrawTexture() override;

    // Row 0 is the top row. Changes reach the GPU copy after Apply().
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    PixelView pixels() { return image_.view(); }
    void Apply() { dirty_ = true; }

private:
    PixelImage image_;
    std::unique_ptr<class GpuTexture> gpu_;
    bool dirty_ = true;
};

} // namespace engine
