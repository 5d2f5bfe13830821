#pragma once
// The liquid demonstrations as development scenes, each started with --scene NAME:
//   demo-jet        a body propelled by two jets (Up pours, Left/Right turn, R resets)
//   demo-generator  a water wheel charging a battery that lights a lamp (buttons speed the pour)
//   demo-lava       lava pouring into water turns it to rock with steam
//   demo-pointer    a hose that points at the pointer and pours while it is held
//   demo-plates     plates on a conveyor under a tipping bucket
//   demo-shapefill  fill the shapes to score, with confetti
//   demo-screenshot icing in random colours; Space saves a screenshot
// With BRIMFUL_DEMO_AUTOPLAY=1 a scene plays its own controls (headless pictures and benchmarks);
// BRIMFUL_OVERLAY=1 adds the frame-rate overlay; BRIMFUL_GIZMOS=1 shows the debug lines.
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace app {

struct DemoSceneOptions {
    bool autoplay = false;
    bool overlay = false;
    bool gizmos = false;
};

std::vector<std::string> DemoSceneNames();
DemoSceneOptions DemoSceneOptionsFromEnvironment();
// False when no demo has this name.
bool BuildDemoScene(const std::string& name, engine::Scene& scene, const DemoSceneOptions& options);
void RegisterDemoScenes();
// Logs each required reference a demo in the active scenes lacks ("<object>: <Class>.<field> is not set");
// returns how many.
int ReportMissingDemoReferences();

} // namespace app
