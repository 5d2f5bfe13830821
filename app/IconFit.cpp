/*
 * Sizes and turns an icon to suit its sprite, redoing the work only when the sprite changes.
 */
#include "IconFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {

void IconFit::Fit() {
    auto* image = GetComponent<engine::Image>();
    auto* rt = GetComponent<engine::RectTransform>();
    if (!image || !rt) return;
    // fitted_ starts null, so the flag lets a first pass without a sprite through; changing box
    // alone triggers no refit.
    if (fittedOnce_ && image->sprite == fitted_) return;
    fitted_ = image->sprite;
    fittedOnce_ = true;
    image->preserveAspect = true;
    const engine::Vector2 size = fitted_ ? fitted_->size() : engine::Vector2{};
    const bool isLong =
        size.x > 0.0f && size.y > 0.0f && std::max(size.x, size.y) >= longRatio * std::min(size.x, size.y);
    if (isLong) {
        // Along the diagonal, a little short of the corners.
        const float length = 0.92f * std::sqrt(box.x * box.x + box.y * box.y);
        rt->sizeDelta = {length, length};
        // By default wide pictures turn to 52 degrees and upright ones to -38, which lays both
        // along the same diagonal.
        const float upright = size.y >= size.x ? 0.0f : 90.0f;
        transform()->setLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, diagonalAngle + upright));
    } else {
        rt->sizeDelta = box;
        // Clears the tilt left by a long picture shown before.
        transform()->setLocalRotation(engine::Quaternion::identity());
    }
}

} // namespace app
