#pragma once
// The liquid demonstrations as development scenes, each started with --scene NAME and set in the bar:
//   demo-jet        a pod flown by two jets (Up pours and lifts it, Left/Right lean it, R resets)
//   demo-generator  a water wheel charging a battery that lights a lamp (buttons speed the pour)
//   demo-lava       lava pouring into water turns it to rock with steam
//   demo-pointer    a hose that turns after the pointer and pours away from it while it is held
//   demo-plates     plates on a conveyor under a tipping sauce pot
//   demo-shapefill  hold over one of three cups to fill it; each full cup scores with confetti
//   demo-screenshot icing that follows the pointer along a cake; Space saves a shot twice the screen size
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
