// The liquid demonstrations' frame cost: each demo scene is built headless at 540x960 with its autopilot
// playing, runs 3 s to fill up, then 2 s of frames are timed. Figures are medians over those frames:
//   frame_<demo>_ms          the whole frame of that demo (e.g. frame_demo_plates_ms)
//   frame_heaviest_demo_ms   the slowest of them (its name is printed on the line before)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "DemoScenes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double MedianFrameMs(const std::string& name) {
    Engine engine;
    engine.setFrameDelta(1.0 / 60.0);
    engine.Module<Renderer>().Init(nullptr, 540, 960);
    app::DemoSceneOptions o;
    o.autoplay = true;
    SceneManager::SetBuildList({{name}});
    SceneManager::RegisterBuilder(name, [name, o](Scene& s) { app::BuildDemoScene(name, s, o); });
    SceneManager::LoadScene(name);
    engine.RunFrames(180);
    std::vector<double> ms;
    for (int i = 0; i < 120; ++i) {
        const auto t0 = Clock::now();
        engine.Step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

std::string MetricName(std::string n) {
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

} // namespace

int main() {
    Debug::SetEchoToStderr(false);
    std::string heaviest;
    double worst = -1;
    for (const std::string& name : app::DemoSceneNames()) {
        const double ms = MedianFrameMs(name);
        std::printf("METRIC frame_%s_ms %.3f ms\n", MetricName(name).c_str(), ms);
        std::fflush(stdout);
        if (ms > worst) {
            worst = ms;
            heaviest = name;
        }
    }
    std::printf("# heaviest demo: %s\n", heaviest.c_str());
    std::printf("METRIC frame_heaviest_demo_ms %.3f ms\n", worst);
    return 0;
}
