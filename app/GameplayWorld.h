#pragma once
// The gameplay scene's shared world: layers, the layout numbers every builder agrees on, and the rig
// (cameras, the liquid's effect camera and quad, the backdrop, the in-game canvas) that the glass, the
// colour buttons and the toppings are built into.
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Material;
class PhysicsMaterial2D;
class Scene;
class SceneObject;
} // namespace engine

namespace app {

// Layers. Drops are seen by the effect camera only; the backdrop also by the background camera (for the
// refracting styles); toppings are what a touch on the belt can hit.
constexpr int kGlassLayer = 0;
constexpr int kDropLayer = 8;
constexpr int kBackdropLayer = 9;
constexpr int kToppingLayer = 10;
constexpr int kUILayer = 5;

// The liquid's place in the sorting order: the effect quad draws the drops here. The glasses sort their
// pictures around it (GlassContent.cpp), the toppings above it (ToppingContent.h).
constexpr int kLiquidSortingOrder = 0;

// World layout (portrait, main camera orthographic size 5: y -5..5, x about +-2.81 at 9:16).
constexpr float kCameraSize = 5.0f;
constexpr float kGlassFootY = -3.0f;     // every glass's foot stands on the counter here
constexpr float kMaxRimY = 3.3f;         // every glass's mouth is below this (Glass_0 below 2.0)
constexpr float kEmitterY = 4.2f;        // colour buttons' emitters pour from here
constexpr float kToppingSpawnY = 4.4f;   // toppings drop from here
constexpr float kGroundZoneY = -5.6f;    // the ground zone (trigger tagged "Ground"), below the screen
constexpr float kGroundZoneTopY = 24.0f; // its top side, above the automatic fill's highest spout

// What the builders share. Pointers stay valid for the scene's life.
struct GameplayRig {
    engine::SceneObject* world = nullptr;               // parent of world objects built by the builders
    engine::Camera* mainCamera = nullptr;               // tag "MainCamera"; sees everything but the drops
    engine::Camera* effectCamera = nullptr;             // sees only the drops (the liquid's rig)
    engine::Camera* backgroundCamera = nullptr;         // sees only the backdrop (refracting styles)
    std::shared_ptr<engine::Material> metaballMaterial; // the liquid's material, shared by every emitter
    engine::SceneObject* canvas = nullptr;              // the in-game UI canvas (1080 x 1920 reference)
};

// Cameras, the effect rig, the backdrop and counter, the canvas and the physics layer matrix.
GameplayRig BuildGameplayRig(engine::Scene& scene);

// The scene camera (tag "MainCamera", orthographic size kCameraSize at z -10), seeing all but the drops.
engine::Camera* BuildMainCamera(engine::Scene& scene, engine::Color background);

// The liquid's effect camera (drops only) with its effect quad and a new metaball material, below
// `parent` (at the scene's root when none). `sampleSize` is the effect texture's width in pixels.
struct LiquidEffect {
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Material> material;
};
LiquidEffect BuildLiquidEffect(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                               int sampleSize);

} // namespace app
