/*
 * Pairs a CPU image with a GPU copy that is created on the first draw with a device. Pixel edits
 * touch the CPU image alone; once Apply has marked it changed, the next DrawTexture uploads the
 * whole image.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/render/RenderDevice.h"

namespace engine {

Texture2D::Texture2D(int width, int height, Color32 fill)
    : image_(width, height, fill), gpu_(std::make_unique<GpuTexture>()) {}

Texture2D::~Texture2D() = default;

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    image_.at(x, y) = c;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return {};
    return image_.at(x, y);
}

SDL_Texture* Texture2D::DrawTexture() {
    SDL_Renderer* r = Device().sdl;
    if (!r || image_.empty()) return nullptr;
    SDL_Texture* tex = gpu_->get();
    if (!tex) {
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image_.width(),
                                image_.height());
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        gpu_->Set(tex);
        // A new SDL texture has undefined contents, so creating one forces the upload below.
        dirty_ = true;
    }
    SDL_SetTextureScaleMode(tex,
                            filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (dirty_) {
        // The pitch is in bytes, four per RGBA pixel: a row of 100 pixels takes 400.
        SDL_UpdateTexture(tex, nullptr, image_.data(), image_.width() * 4);
        Device().RenewTextureId(tex);
        dirty_ = false;
    }
    return tex;
}

} // namespace engine
