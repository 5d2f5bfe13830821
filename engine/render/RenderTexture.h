#pragma once
// An off-screen image that cameras render into and materials read.
//
// Its storage is made by Create() (or at once when a camera next renders into it) and freed by Release().
// The pixels live on the GPU while cameras draw and are copied to the CPU when a shader reads them;
// colour is blended over transparent black, so rgb carries the coverage (premultiplied).
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Default, ARGBHalf, RFloat };
enum class RenderTextureReadWrite { Default, Linear, sRGB };

class GpuTexture;

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    ~RenderTexture() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Size changes only take effect while the texture is released.
    void setWidth(int w);
    void setHeight(int h);
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    RenderTextureReadWrite readWrite() const { return readWrite_; }

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    PixelView ReadPixels() override;
    SDL_Texture* DrawTexture() override;

    // CPU access for writers (Blit through a CPU shader): the pixels become the newest copy.
    PixelView WritablePixels();
    // Fills the texture (both copies) with one colour.
    void Clear(Color32 c);

    // Used by the renderer: the SDL texture to render into (created on demand); marks the GPU copy newest.
    SDL_Texture* BeginRenderTarget();

private:
    bool EnsureGpu();
    int width_, height_, depth_;
    RenderTextureFormat format_;
    RenderTextureReadWrite readWrite_;
    bool created_ = false;
    enum class Newest { Same, Gpu, Cpu } newest_ = Newest::Same;
    PixelImage cpu_;
    std::unique_ptr<GpuTexture> gpu_;
};

} // namespace engine
