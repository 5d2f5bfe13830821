// The oversized screenshot: the frame is drawn once more into a software image of a multiple of the
// content's size, saved, and the device is made again at the window's size.
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

bool Renderer::SaveScreenshotScaled(const std::string& path, int scale) {
    if (!sdl_) {
        Debug::LogError("Screenshot failed: " + path + ": no renderer");
        return false;
    }
    if (scale < 1 || scale > 4) {
        Debug::LogWarning("Screenshot: scale " + std::to_string(scale) + " is out of 1..4; using 2");
        scale = 2;
    }
    SDL_Window* window = window_;
    bool vsync = false;
    if (window) {
        SDL_RendererInfo info{};
        vsync = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    const int width = windowWidth_, height = windowHeight_;
    const int w = std::max(1, static_cast<int>(content_.width)) * scale;
    const int h = std::max(1, static_cast<int>(content_.height)) * scale;

    Shutdown();
    bool ok = Init(nullptr, w, h);
    if (ok) {
        OnRender();
        ok = WriteScreenshot(path);
    } else {
        Debug::LogError("Screenshot failed: " + path + ": no image of " + std::to_string(w) + "x" +
                        std::to_string(h));
    }
    Shutdown();
    if (!Init(window, width, height, vsync))
        Debug::LogError("Renderer: could not come back after a screenshot");
    return ok;
}

} // namespace engine
