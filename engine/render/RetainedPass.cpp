/*
 * Runs the renderers with a recorder set on the device to collect their blits, then compares that
 * list with the one kept from the last pass and draws everything, only the changed tiles, or
 * nothing. The kept blits, target, version, viewport and colour describe what the texture holds
 * and count only while valid_ is set. A failed noting or drawing clears valid_ and the kept list,
 * so the next noted pass is drawn in full.
 */
#include "engine/render/RetainedPass.h"

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"

namespace engine {

bool RetainedPass::enabled = true;

namespace {
// After a pass that drew something other than plain blits, this many passes are drawn in full before
// noting is tried again (noting costs a walk over the renderers).
constexpr int kWaitAfterFailure = 60;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
} // namespace

RetainedPass::~RetainedPass() {
    Keep({});
}

// Each kept blit owns one reference to its surface, so a surface in three blits is held three
// times; an empty list releases them all.
void RetainedPass::Keep(const std::vector<draw::BlitRecord>& blits) {
    // Hold the new surfaces before letting the old ones go (most are the same).
    for (const draw::BlitRecord& b : blits)
        ++b.surface->refcount;
    for (const draw::BlitRecord& b : kept_)
        SDL_FreeSurface(b.surface);
    kept_ = blits;
}

void RetainedPass::MarkTiles(const draw::BlitRecord& b) {
    int tx0, tx1, ty0, ty1;
    dirty_.Covered(b, tx0, tx1, ty0, ty1);
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx)
            dirty_.marked[static_cast<std::size_t>(ty) * dirty_.columns + tx] = 1;
}

bool RetainedPass::Draw(const DrawContext& ctx, const std::vector<RendererComponent*>& items,
                        RenderTexture& target, SDL_Color clear) {
    if (!enabled || !ctx.sdl) return false;
    // After a failed noting the next 60 calls return here, and the 61st notes again.
    if (wait_ > 0) {
        --wait_;
        return false;
    }
    RenderDevice& device = Device();
    now_.blits.clear();
    now_.failed = false;
    device.recorder = &now_;
    for (RendererComponent* r : items)
        r->Draw(ctx);
    device.recorder = nullptr;
    if (now_.failed) {
        wait_ = kWaitAfterFailure;
        valid_ = false;
        Keep({});
        return false;
    }

    // Rounded up so that a partial edge tile counts: with 32-pixel tiles a width of 100 gives (100
    // + 31) / 32 = 4 columns.
    const int columns = (target.width() + dirty_.size - 1) / dirty_.size;
    const int rows = (target.height() + dirty_.size - 1) / dirty_.size;
    const bool same = valid_ && target_ == &target && version_ == target.contentVersion() &&
                      SameRect(viewport_, ctx.viewport) && clear_.r == clear.r && clear_.g == clear.g &&
                      clear_.b == clear.b && clear_.a == clear.a && kept_.size() == now_.blits.size() &&
                      dirty_.columns == columns && dirty_.rows == rows;
    bool drawn = true;
    if (!same) {
        dirty_.columns = columns;
        dirty_.rows = rows;
        drawn = draw::DirectClear(ctx.sdl, ctx.viewport, clear) &&
                draw::DirectBlitAll(ctx.sdl, now_.blits, nullptr);
    } else {
        dirty_.marked.assign(static_cast<std::size_t>(columns) * rows, 0);
        bool any = false;
        for (std::size_t i = 0; i < kept_.size(); ++i)
            if (!(kept_[i] == now_.blits[i])) {
                // The old place has to lose the former picture and the new place has to gain one,
                // so both are marked.
                MarkTiles(kept_[i]);
                MarkTiles(now_.blits[i]);
                any = true;
            }
        if (any) {
            // Clear the marked tiles (runs along each tile row) inside the viewport, then draw into them.
            const int t = dirty_.size;
            for (int ty = 0; ty < rows && drawn; ++ty)
                dirty_.Runs(ty, 0, columns - 1, [&](int first, int end) {
                    // With 32-pixel tiles, first 2 and end 5 give x 64 and width 96; the
                    // intersection trims what reaches past the viewport.
                    SDL_Rect run{first * t, ty * t, (end - first) * t, t}, inside;
                    if (drawn && SDL_IntersectRect(&run, &ctx.viewport, &inside))
                        drawn = draw::DirectClear(ctx.sdl, inside, clear);
                });
            drawn = drawn && draw::DirectBlitAll(ctx.sdl, now_.blits, &dirty_);
        }
    }
    if (!drawn) {
        valid_ = false;
        Keep({});
        return false;
    }
    Keep(now_.blits);
    valid_ = true;
    target_ = &target;
    // Read after the drawing, so a change made by this pass is not taken for a foreign write next
    // time.
    version_ = target.contentVersion();
    viewport_ = ctx.viewport;
    clear_ = clear;
    return true;
}

} // namespace engine
