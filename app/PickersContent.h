#pragma once
// The in-game screen's three pickers: the glass board (a strip sliding in from the left, with the tint
// slider above its row of glass tiles) and the straws and topping boards (strips sliding up from the
// bottom over the colour-button pager), each a scroll row of item tiles.
class PanelInGame;
struct ColorGradient;
namespace engine {
class SceneObject;
}

namespace app {

// Builds the boards under `parent` (the part of the in-game screen that hides with the interface) and
// hands them to the panel. The slider's track shows `tints` (the glass controller's gradient) when given.
void BuildPickers(engine::SceneObject* parent, PanelInGame& panel, const ColorGradient* tints);

// Where the boards stand, in canvas units, anchored at the screen's bottom centre.
constexpr float kGlassBoardShownY = 560.0f;    // just above the pager
constexpr float kGlassBoardHiddenX = -1500.0f; // off the left edge, also on wide screens
constexpr float kItemBoardShownY = 190.0f;     // over the pager
constexpr float kItemBoardHiddenY = -220.0f;   // below the bottom edge
constexpr float kBoardSlideSeconds = 0.3f;

} // namespace app
