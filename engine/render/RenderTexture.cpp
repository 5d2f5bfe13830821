/*
 * Keeps one image in two copies, a CPU pixel buffer and an SDL texture, and copies between them
 * only when the side being used is out of date. The newest_ field says which copy leads: CPU
 * writers set it to Cpu, preparing an SDL draw sets it to Gpu, and an upload in DrawTexture or a
 * ReadBack returns it to Same. Writers also take a new version, by which DrawTexture tells that
 * the content changed since it last handed the texture out.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
// Versions count across all textures, so a texture made where another was never repeats its versions.
uint64_t NextVersion() {
    static uint64_t last = 0;
    // The first version is 1, so a drawnVersion_ still at 0 matches no texture and its first draw
    // renews the id.
    return ++last;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depth), format_(format),
      readWrite_(readWrite), gpu_(std::make_unique<GpuTexture>()), version_(NextVersion()) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::setWidth(int w) {
    if (created_) {
        Debug::LogWarning("RenderTexture: cannot resize a created texture; release it first");
        return;
    }
    // Sizes below 1 become 1, as in the constructor: setWidth(0) gives a width of 1.
    width_ = std::max(1, w);
}

void RenderTexture::setHeight(int h) {
    if (created_) {
        Debug::LogWarning("RenderTexture: cannot resize a created texture; release it first");
        return;
    }
    height_ = std::max(1, h);
}

bool RenderTexture::Create() {
    if (created_) return true;
    version_ = NextVersion();
    created_ = true;
    cpu_.Resize(width_, height_);
    newest_ = Newest::Cpu;
    // The result is ignored: with no SDL renderer the CPU copy alone serves, and DrawTexture or
    // DirectTarget tries for the SDL texture again later.
    EnsureGpu();
    return true;
}

void RenderTexture::Release() {
    version_ = NextVersion();
    gpu_->Reset();
    cpu_.Clear();
    created_ = false;
    newest_ = Newest::Same;
}

bool RenderTexture::EnsureGpu() {
    SDL_Renderer* r = Device().sdl;
    if (!r) return false;
    if (gpu_->get()) return true;
    SDL_Texture* tex =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!tex) {
        Debug::LogError(std::string("RenderTexture: cannot create ") + std::to_string(width_) + "x" +
                        std::to_string(height_) + ": " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    gpu_->Set(tex);
    version_ = NextVersion();
    // A fresh GPU texture starts from whatever the CPU copy holds (transparent after Create).
    if (cpu_.empty()) cpu_.Resize(width_, height_);
    newest_ = Newest::Cpu;
    return true;
}

void RenderTexture::ReadBack() {
    // Reads only when SDL drew last; otherwise the CPU copy is current, and reading would
    // overwrite newer CPU pixels.
    if (newest_ != Newest::Gpu || !gpu_->get()) return;
    SDL_Renderer* r = Device().sdl;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    // Switching targets resets the clip: stay put when the texture is the target already.
    if (previous != gpu_->get()) SDL_SetRenderTarget(r, gpu_->get());
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, cpu_.data(), width_ * 4);
    if (previous != gpu_->get()) SDL_SetRenderTarget(r, previous);
    newest_ = Newest::Same;
}

PixelView RenderTexture::ReadPixels() {
    if (!created_) return {};
    if (cpu_.empty()) cpu_.Resize(width_, height_);
    ReadBack();
    return cpu_.view();
}

PixelView RenderTexture::WritablePixels() {
    if (!created_) Create();
    PixelView v = ReadPixels();
    // Set only after ReadPixels: with Cpu marked first, ReadBack would return early and a caller
    // changing a few pixels would lose what SDL had drawn around them.
    newest_ = Newest::Cpu;
    version_ = NextVersion();
    return v;
}

void RenderTexture::Clear(Color32 c) {
    if (!created_) Create();
    if (cpu_.empty()) cpu_.Resize(width_, height_);
    // Every pixel is replaced, so no read back is needed; the SDL texture gets the colour at the
    // next upload.
    cpu_.Fill(c);
    newest_ = Newest::Cpu;
    version_ = NextVersion();
}

SDL_Texture* RenderTexture::DrawTexture() {
    if (!created_) return nullptr;
    if (!EnsureGpu()) return nullptr;
    SDL_Texture* tex = gpu_->get();
    if (newest_ == Newest::Cpu) {
        SDL_UpdateTexture(tex, nullptr, cpu_.data(), width_ * 4);
        newest_ = Newest::Same;
    }
    SDL_SetTextureScaleMode(tex,
                            filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Whoever draws it sees the pixels as of now: a version it has not been drawn at gets a new id.
    if (drawnVersion_ != version_) {
        // For example, a Clear that moves version_ from 7 to 8 renews the id at the next draw; a
        // further draw with no write between keeps it.
        Device().RenewTextureId(tex);
        drawnVersion_ = version_;
    }
    return tex;
}

SDL_Texture* RenderTexture::DirectTarget() {
    if (!created_) Create();
    return EnsureGpu() ? gpu_->get() : nullptr;
}

PixelView RenderTexture::DirectPixels(bool overwriteAll) {
    if (!created_) Create();
    if (cpu_.empty()) cpu_.Resize(width_, height_);
    // Skipping the read back leaves stale pixels wherever a caller passing overwriteAll does not
    // write.
    if (!overwriteAll) ReadBack();
    newest_ = Newest::Cpu;
    version_ = NextVersion();
    return cpu_.view();
}

bool RenderTexture::PrepareSdlDraw() {
    SDL_Texture* tex = gpu_->get();
    if (!tex) return false;
    const bool upload = newest_ == Newest::Cpu;
    if (upload) {
        // Whatever SDL still holds queued runs before the pixels are replaced.
        SDL_RenderFlush(Device().sdl);
        SDL_UpdateTexture(tex, nullptr, cpu_.data(), width_ * 4);
    }
    // Marked before SDL draws, so a later ReadBack fetches the result. A false return means either
    // no SDL texture or nothing to upload.
    newest_ = Newest::Gpu;
    version_ = NextVersion();
    return upload;
}

SDL_Texture* RenderTexture::BeginRenderTarget() {
    if (!created_) Create();
    // Uploads newer CPU pixels first, so a camera that does not clear draws over them. The version
    // taken afterwards differs from drawnVersion_, so the next DrawTexture renews the id.
    SDL_Texture* tex = DrawTexture();
    if (tex) newest_ = Newest::Gpu;
    version_ = NextVersion();
    return tex;
}

} // namespace engine
