/*
 * Places a sprite's rectangle around its pivot and carries it through the object's transform, to
 * world space for the bounds and to pixels for drawing. Draw measures the size on screen first,
 * because the sprite picks or makes its picture for that size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Local rectangle of the sprite around the pivot, mirrored by the flips.
void LocalRect(const Sprite& s, bool flipX, bool flipY, float& x0, float& y0, float& x1, float& y1) {
    Vector2 size = s.size();
    Vector2 pv = s.pivot();
    x0 = -pv.x * size.x;
    x1 = (1 - pv.x) * size.x;
    y0 = -pv.y * size.y;
    y1 = (1 - pv.y) * size.y;
    // Negating both edges mirrors about the pivot and leaves x0 greater than x1. Width 2 with
    // pivot 0.25 gives -0.5 to 1.5, flipped 0.5 to -1.5.
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
}
} // namespace

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!sprite) return {t->position(), {}};
    float x0, y0, x1, y1;
    LocalRect(*sprite, false, false, x0, y0, x1, y1);
    const Matrix4x4& m = t->localToWorldMatrix();
    Vector3 c[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x1, y0, 0}), m.MultiplyPoint({x1, y1, 0}),
                    m.MultiplyPoint({x0, y1, 0})};
    // All four corners are needed, since under rotation any of them can be the outermost.
    Vector3 mn = c[0], mx = c[0];
    for (auto& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    return Bounds::FromMinMax(mn, mx);
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
    if (!sprite || !ctx.sdl) return;
    float x0, y0, x1, y1;
    LocalRect(*sprite, flipX, flipY, x0, y0, x1, y1);
    PixelAffine m = ctx.LocalToPixel(transform()->localToWorldMatrix());
    Vector2 p0 = m.Apply({x0, y0}), p1 = m.Apply({x1, y1}), p2 = m.Apply({x1, y0});
    // Lengths of two transformed edges meeting at p2, so rotation and flips do not change the size
    // asked for.
    float w = Vector2::Distance(p0, p2), h = Vector2::Distance(p2, p1);
    draw::DrawImage img = sprite->Image(w, h, Color32::From(color));
    draw::ImageQuad(ctx.sdl, img, m, x0, y0, x1, y1, color);
}

} // namespace engine
