#pragma once
// Lays the shown tiles of a picker's scroll row out from the left, one after another, and sizes the row
// to them, so the row scrolls exactly as far as there are tiles to see.
#include "engine/core/Behaviour.h"

namespace app {

class PickerRow : public engine::Behaviour {
    ENGINE_COMPONENT(PickerRow)
public:
    // Scene data, canvas units: from one tile's centre to the next, and the margin at each end.
    float spacing = 214.0f;
    float padding = 14.0f;
    float tileWidth = 200.0f;

    // Places the tiles now (it also does so every frame).
    void Arrange();
    void LateUpdate() override { Arrange(); }
};

} // namespace app
