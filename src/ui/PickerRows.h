#pragma once
// What the three item pickers share: filling a row of tiles from a table's keys, and sliding a strip in
// or out with its move element.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "ui/UIMove.h"

// Gives the tiles the types in order; tiles beyond the list are hidden, types beyond the tiles left out.
template <class Item, class Type>
void FillPickerRow(const std::vector<engine::Ref<Item>>& items, const std::vector<Type>& types) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item* item = items[i].get();
        if (!item) continue;
        if (i < types.size()) {
            item->Init(types[i]);
            item->gameObject()->SetActive(true);
        } else {
            item->gameObject()->SetActive(false);
        }
    }
}

// Slides the strip in (show) or out with its move element, when it has one.
inline void SlidePicker(UIMove* move, bool show) {
    if (!move) return;
    if (show)
        move->Show();
    else
        move->Hide();
}
