#pragma once
// The colour buttons and the camera utilities of the gameplay scene, as content: the button template
// with its emitter, the pager at the bottom of the in-game screen, the drink palette, the cameras' zoom
// and height, the background picture and the tilt.
#include <vector>

#include "GameplayWorld.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace app {

// Pager layout, in canvas units.
constexpr float kPagerSpace = 300.0f;       // between neighbouring colour buttons
constexpr float kColourButtonSize = 220.0f; // a button's diameter
constexpr float kPagerBottom = 40.0f;       // the pager's lower edge above the screen's bottom
constexpr float kPagerHeight = 280.0f;

// Emitters pour from (x, kEmitterY), x spread around the glass's axis by colour index, the outermost
// spouts kSpoutHalfWidth from it at most.
constexpr float kSpoutSpacing = 0.25f;
constexpr float kSpoutHalfWidth = 0.5f;

// The background picture the camera pop-up switches: drawn over the backdrop and counter, behind the
// glass.
constexpr int kBackgroundPictureOrder = -8;

// Every colour the game pours (the buffet's), in pager order.
const std::vector<engine::Color>& DrinkPalette();

// The colour-button template, the pager (with its mask, Next and Previous) under rig.canvas, and the
// WaterController holding the palette. No buttons exist until WaterController::Init.
void BuildColourButtons(engine::Scene& scene, GameplayRig& rig);

// CameraManager (rig.mainCamera and rig.effectCamera), BGController with its background picture (hidden)
// and AccelerationController.
void BuildCameraUtilities(engine::Scene& scene, GameplayRig& rig);

} // namespace app
