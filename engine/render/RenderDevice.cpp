#include "engine/render/RenderDevice.h"

#include <SDL.h>

namespace engine {

RenderDevice& Device() {
    // Never destroyed: textures held by static caches ask it about their device while the process ends.
    static RenderDevice* device = new RenderDevice();
    return *device;
}

SDL_Texture* GpuTexture::get() const {
    return (tex_ && generation_ == Device().generation && Device().sdl) ? tex_ : nullptr;
}

void GpuTexture::Set(SDL_Texture* tex) {
    Reset();
    tex_ = tex;
    generation_ = Device().generation;
    width_ = height_ = 0;
    if (tex_) {
        SDL_QueryTexture(tex_, nullptr, nullptr, &width_, &height_);
        Device().RenewTextureId(tex_);
    }
}

void GpuTexture::Reset() {
    if (get()) {
        Device().ForgetTexture(tex_);
        SDL_DestroyTexture(tex_);
    }
    tex_ = nullptr;
    width_ = height_ = 0;
}

} // namespace engine
