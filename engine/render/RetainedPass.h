#pragma once
// A camera pass into a render texture that is kept from frame to frame. When everything the camera
// sees is a plain sprite blit (the liquid's drops into its effect texture), the pass first notes the
// blits, then redraws only the tiles where a blit differs from the last frame's (moved, added, gone,
// another picture): those tiles are cleared and every blit touching them is drawn again, clipped to
// them, in the same order. Each pixel so gets exactly the draws a full pass gives it. Anything else
// (a texture written by others since, another size, colour or viewport) draws the pass in full.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"

namespace engine {

class RenderTexture;
class RendererComponent;

class RetainedPass {
public:
    // Off: every pass is drawn in full (tests compare the two).
    static bool enabled;

    explicit RetainedPass(Camera* camera) : camera_(camera) {}
    RetainedPass(const RetainedPass&) = delete;
    RetainedPass& operator=(const RetainedPass&) = delete;
    ~RetainedPass();

    Camera* camera() const { return camera_.get(); }
    // Draws `items` in order into `target` (the render target of ctx, cleared to `clear` over the
    // viewport first). False when it drew nothing: the caller clears and draws the pass itself.
    bool Draw(const DrawContext& ctx, const std::vector<RendererComponent*>& items, RenderTexture& target,
              SDL_Color clear);

private:
    void Keep(const std::vector<draw::BlitRecord>& blits);
    void MarkTiles(const draw::BlitRecord& b);

    Ref<Camera> camera_;
    draw::BlitRecorder now_;
    std::vector<draw::BlitRecord> kept_; // the last pass's blits, each holding its surface
    bool valid_ = false;
    const RenderTexture* target_ = nullptr;
    uint64_t version_ = 0;
    SDL_Rect viewport_{0, 0, 0, 0};
    SDL_Color clear_{0, 0, 0, 0};
    int wait_ = 0; // passes to draw in full after one that could not be noted
    draw::TileMask dirty_;
};

} // namespace engine
