#pragma once
// The glass on the counter as the gameplay scene holds it: the glass controller with its move parent and
// tint gradient, the eleven glass objects (two-layer art, thick walls tagged "Glass", fill sensors, the
// rim trigger, 28 decor objects each) and the ground zone that takes spilt drops back.
#include <string>

#include "gameplay/TypeGlass.h"
#include "gameplay/TypeStraws.h"

class GlassConfig;
class GlassController;

namespace engine {
class Scene;
}

namespace app {

struct GameplayRig;

// Thickness of every glass's wall colliders, outward from the cavity's outline.
constexpr float kGlassWallThickness = 0.6f;

// Builds everything above into the rig's world. The glasses start hidden; GlassController::Init shows
// one. Returns the controller.
GlassController* BuildGlasses(engine::Scene& scene, GameplayRig& rig);

// The glass table: every GlassInfoSO loaded from the item assets whose glass object exists, in the
// order the assets were authored. An entry without a readable glass type, naming a glass with no
// object, with a missing icon or repeating a glass already listed is logged with its file and entry and
// left out.
void FillGlassTable(GlassConfig& config, const GlassController& glasses);

// Where the decor pictures live: sprites/gameplay/decor/<member name>.svg.
std::string DecorSpritePath(TypeStraws type);
std::string GlassArtPath(TypeGlass type, const char* layer);

} // namespace app
