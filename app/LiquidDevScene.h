#pragma once
// The liquid's development scene ("liquid"): one or more emitters pour into a glass over a backdrop,
// drawn through the effect rig and the metaball shader, so the liquid can be looked at and measured.
//
// Keys while it runs: 1-5 pick the style (Regular, Refracting, Toon, Glossy, Refract_Glossy), Tab cycles
// it, R empties the glass and pours again, B switches colour blending. Headless runs pick the style with
// the environment variable BRIMFUL_LIQUID_STYLE (a style name or its number); BRIMFUL_LIQUID_PREFILL=1
// adds the shape pre-filled by a collider filler.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "liquid/Brimflow_Spawner.h"

namespace app {

struct LiquidDevOptions {
    Brimflow::Brimflow_Spawner::EnumTypes style = Brimflow::Brimflow_Spawner::EnumTypes::Regular;
    // Emitters (colours); the drops are shared out between them as the game does.
    int colours = 3;
    int totalDrops = 1000;
    // Seconds between two drops of one emitter (below 0.001: one a frame).
    float pourInterval = 0.0005f;
    bool blending = false;
    // Width of the effect texture.
    int sampleSize = 270;
    // Half the glass's inner width (its art is stretched to fit).
    float glassHalfWidth = 1.38f;
    // Start pouring on the first frame.
    bool pourOnStart = true;
    // Instead of pouring, start with every drop in the glass as settled liquid, laid out from a fixed
    // seed (pictures that do not depend on how the physics settles them).
    bool startSettled = false;
    // Also start with a shape in the glass already full of liquid: an area at the bottom of the glass, rising
    // to a peak, laid out by a collider filler with an emitter of its own (blue), which then settles under
    // the poured colours.
    bool prefilledShape = false;
};

inline constexpr const char* kLiquidDevSceneName = "liquid";

// The pre-filled shape's outline, in world units (the bottom of the glass, rising to a point).
std::vector<engine::Vector2> PrefilledShapeOutline();

// Builds the scene's objects into `scene`.
void BuildLiquidDevScene(engine::Scene& scene, const LiquidDevOptions& options);
// The options of a run started from the command line (the environment picks the style).
LiquidDevOptions LiquidDevOptionsFromEnvironment();
// The scene builder for the scene manager.
engine::SceneManager::Builder LiquidDevSceneBuilder();
// Registers the builder under "liquid" and returns it.
engine::SceneManager::Builder RegisterLiquidDevScene();

// Parses a style name ("Toon") or number ("2"); false when it is neither.
bool ParseLiquidStyle(const std::string& text, Brimflow::Brimflow_Spawner::EnumTypes& out);

} // namespace app
