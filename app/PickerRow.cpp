/*
 * Walks the row's active tiles, skips hidden ones so they leave no gap, then sizes the row from
 * their count.
 */
#include "PickerRow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace app {

void PickerRow::Arrange() {
    int shown = 0;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<engine::RectTransform>()) {
            const engine::Vector2 at{padding + tileWidth * 0.5f + static_cast<float>(shown) * spacing, 0.0f};
            if (rt->anchoredPosition() != at) rt->setAnchoredPosition(at);
        }
        ++shown;
    }
    auto* row = GetComponent<engine::RectTransform>();
    if (!row) return;
    // With the default sizes, three tiles centre at 114, 328 and 542 and the row is 28 + 200 + 428
    // = 656 wide.
    const float width =
        shown > 0 ? 2.0f * padding + tileWidth + static_cast<float>(shown - 1) * spacing : 0.0f;
    if (row->sizeDelta.x != width) row->sizeDelta = {width, row->sizeDelta.y};
}

} // namespace app
