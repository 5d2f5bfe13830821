/*
 * Insets the object's rect by the padding; where opposite insets overlap, the size becomes zero
 * instead of negative.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::clipRect() const {
    auto* rt = GetComponent<RectTransform>();
    Rect r = rt ? rt->rect() : Rect{};
    float x0 = r.x + padding.x, y0 = r.y + padding.y;
    float x1 = r.xMax() - padding.z, y1 = r.yMax() - padding.w;
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

} // namespace engine
