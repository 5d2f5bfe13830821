/*
 * Measures and draws a label in whole font pixels, then converts back to canvas units. DrawGraphic
 * gets the rendered text from the cache and places that image in the rect by the alignment's row
 * and column.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Text::preferredSize() const {
    Canvas* c = rectTransform() ? rectTransform()->canvas() : nullptr;
    float scale = c ? c->scaleFactor() : 1.0f;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    Vector2Int s = Font::Measure(text_, px);
    return {s.x / scale, s.y / scale};
}

void Text::DrawGraphic(const UIDrawContext& ctx) {
    Color c = DrawColor(ctx.alpha);
    if (text_.empty() || c.a <= 0 || ctx.pixelsPerUnit <= 0) return;
    int px = static_cast<int>(std::lround(fontSize * ctx.pixelsPerUnit));
    if (px <= 0) return;
    // 0 stands for no wrapping, so the minimum of 1 keeps a wrapping label in a very narrow rect
    // from turning into an unwrapped one.
    int wrapPx = wrap ? std::max(1, static_cast<int>(std::floor(ctx.rect.width * ctx.pixelsPerUnit))) : 0;
    TextAlign ta = TextAlign::Left;
    // Relies on TextAnchor running row by row, three to a row: MiddleRight is 5, so column 5 % 3 =
    // 2 and row 5 / 3 = 1.
    int col = static_cast<int>(alignment) % 3;
    if (col == 1) ta = TextAlign::Center;
    if (col == 2) ta = TextAlign::Right;
    draw::DrawImage img = cache_.Image(text_, px, wrapPx, ta, Color32::From(c));
    if (!img) return;
    int tw = img.src[2], th = img.src[3];
    const Rect& r = ctx.rect;
    float w = tw / ctx.pixelsPerUnit, h = th / ctx.pixelsPerUnit;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
    int row = static_cast<int>(alignment) / 3;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    draw::ImageQuad(ctx.sdl, img, ctx.toPixels, x, y, x + w, y + h, c);
}

} // namespace engine
