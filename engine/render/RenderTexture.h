#pragma once
// An off-screen image that cameras render into and materials read.
//
// Its storage is made by Create() (or at once when a camera next renders into it) and freed by Release().
// The pixels live on the GPU while cameras draw and are copied to the CPU when a shader reads them;
// colour is blended over transparent black, so rgb carries the coverage (premultiplied).
#include <cstdint>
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

    // Headless direct drawing (used by the renderer and the drawing helpers). The SDL texture to set as
    // the render target, made on demand but not brought up to date: whichever copy is newer stays so.
    SDL_Texture* DirectTarget();
    // The CPU copy for writing; brought up to date from the SDL copy first unless `overwriteAll` (the
    // caller replaces every pixel). The CPU copy becomes the newest.
    PixelView DirectPixels(bool overwriteAll = false);
    // SDL is about to draw into the texture: the SDL copy is brought up to date and becomes the newest.
    // True when the CPU copy had to be uploaded for it.
    bool PrepareSdlDraw();
    // Changes whenever the pixels may have changed (any writer, on either copy, or a new storage); no
    // two textures ever share a version.
    uint64_t contentVersion() const { return version_; }

private:
    bool EnsureGpu();
    void ReadBack();
    int width_, height_, depth_;
    RenderTextureFormat format_;
    RenderTextureReadWrite readWrite_;
    bool created_ = false;
    enum class Newest { Same, Gpu, Cpu } newest_ = Newest::Same;
    PixelImage cpu_;
    std::unique_ptr<GpuTexture> gpu_;
    uint64_t version_ = 0;
    uint64_t drawnVersion_ = 0; // the version the SDL texture's id was last renewed at
};

} // namespace engine
