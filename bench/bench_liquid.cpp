// The liquid's frame cost: the development scene pours 1000 (and 2000) drops into its glass in one and
// in three colours, lets them settle, then times frames headless at 540x960. Figures are medians over
// the measured frames (the scene's default style, Regular):
//   frame_<n>_drops_ms      the whole frame
//   physics_<n>_drops_ms    the physics steps of the frame
//   own_work_<n>_drops_ms   the drops' and emitters' own per-frame work (everything between the
//                           physics steps and rendering: drops, emitters, refreshers, pours, the quad)
//   render_<n>_drops_ms     rendering, the shader included
//   shader_<n>_drops_ms     the metaball shader
// The three-colour figures carry the suffix "_3_colours". The drops move in the physics' drop solver,
// as in the game; the same scenes with Box2D moving the drops carry "_box2d" as well.
//   frame_gameplay_1000_drops_ms   the real game's gameplay scene (glass, colour buttons, screens, both
//                                  cameras) in a four-colour DIY game with all 1000 drops poured: the
//                                  glass brim-full and the rest in a tray as wide as the screen
//   physics_ / render_ / shader_gameplay_1000_drops_ms   its physics steps, rendering and shader
// The shader keeps each frame and shades again only near the drops that moved; a settled pile costs
// far less than a full shading (the shader figures show it).
// An argument runs only the scenarios whose figures' names contain it ("gameplay", "2000_drops").
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameContent.h"
#include "GameplayWorld.h"
#include "LiquidDevScene.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/CocktailConfig.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GlassController.h"
#include "gameplay/WaterSpawner.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/MetaballShader.h"
#include "ui/PanelHome.h"
#include "ui/UIManager.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Two modules around the others: they time the physics steps, rendering and the frame's start.
struct Timing {
    Clock::time_point frameStart, renderStart, stepStart;
    double physics = 0, render = 0, own = 0, shader = 0;
};
Timing g_timing;

class Before : public EngineModule {
public:
    int order() const override { return -1000; }
    void OnPollInput() override {
        g_timing.frameStart = Clock::now();
        g_timing.physics = g_timing.shader = 0;
    }
    void OnPhysicsStep() override { g_timing.stepStart = Clock::now(); }
    void OnRender() override {
        g_timing.renderStart = Clock::now();
        g_timing.own = Ms(g_timing.renderStart - g_timing.frameStart) - g_timing.physics;
    }
};
class After : public EngineModule {
public:
    int order() const override { return 1000; }
    void OnPhysicsStep() override { g_timing.physics += Ms(Clock::now() - g_timing.stepStart); }
    void OnRender() override { g_timing.render = Ms(Clock::now() - g_timing.renderStart); }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int ActiveDrops() {
    int n = 0;
    for (auto* e : FindObjectsOfType<Brimflow::Brimflow_Spawner>())
        for (const auto& d : e->WaterDropsObjects)
            n += d && d->Active();
    return n;
}

// The shader's own time, around the function the material calls; answers the function to put back.
ShaderFunction TimeShader() {
    ShaderFunction inner = &Brimflow::MetaballShader::Shade;
    Brimflow::MetaballShader::Get()->function = [inner](ShaderPass& p) {
        auto t0 = Clock::now();
        inner(p);
        g_timing.shader += Ms(Clock::now() - t0);
    };
    return inner;
}

void Scenario(int drops, int colours, bool dropSolver) {
    Engine engine;
    auto& renderer = engine.Module<Renderer>();
    renderer.Init(nullptr, 540, 960);
    engine.Module<Before>();
    engine.Module<After>();

    auto shader = Brimflow::MetaballShader::Get();
    ShaderFunction inner = TimeShader();

    app::LiquidDevOptions o;
    o.colours = colours;
    o.totalDrops = drops;
    // A wider glass holds the larger pour without spilling (1000 drops fill the usual one to a third).
    if (drops > 1000) o.glassHalfWidth = 2.1f;
    SceneManager::SetBuildList({{app::kLiquidDevSceneName}});
    SceneManager::RegisterBuilder(app::kLiquidDevSceneName,
                                  [o](Scene& s) { app::BuildLiquidDevScene(s, o); });
    SceneManager::LoadScene(app::kLiquidDevSceneName);
    engine::Physics2D::setDropSolver(dropSolver);

    // Pour until every drop is in use, then let the liquid settle.
    const int wanted = (drops / colours) * colours;
    int frames = 0;
    while (ActiveDrops() < wanted && frames < drops + 600) {
        engine.Step();
        ++frames;
    }
    engine.RunFrames(240);

    std::vector<double> frame, physics, own, render, shaderMs;
    for (int i = 0; i < 300; ++i) {
        auto t0 = Clock::now();
        engine.Step();
        frame.push_back(Ms(Clock::now() - t0));
        physics.push_back(g_timing.physics);
        own.push_back(g_timing.own);
        render.push_back(g_timing.render);
        shaderMs.push_back(g_timing.shader);
    }
    shader->function = inner;

    const std::string suffix =
        std::to_string(drops) + "_drops" + (colours > 1 ? "_3_colours" : "") + (dropSolver ? "" : "_box2d");
    std::printf("METRIC frame_%s_ms %.3f ms\n", suffix.c_str(), Median(frame));
    std::printf("METRIC physics_%s_ms %.3f ms\n", suffix.c_str(), Median(physics));
    std::printf("METRIC own_work_%s_ms %.3f ms\n", suffix.c_str(), Median(own));
    std::printf("METRIC render_%s_ms %.3f ms\n", suffix.c_str(), Median(render));
    std::printf("METRIC shader_%s_ms %.3f ms\n", suffix.c_str(), Median(shaderMs));
    std::printf("# %s: %d drops in use after %d frames of pouring\n", suffix.c_str(), ActiveDrops(), frames);
    std::fflush(stdout);
}

void GameplayScenario(bool solver) {
    char folder[] = "/tmp/brimful-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    DataFolder::SetOverride(folder);
    Engine engine;
    engine.Module<Renderer>().Init(nullptr, 540, 960);
    engine.Module<Before>();
    engine.Module<After>();
    auto shader = Brimflow::MetaballShader::Get();
    ShaderFunction inner = TimeShader();
    app::RegisterGameContent();
    int ready = 0;
    Assets::Get<VoidEventChannelSO>("SceneReadyChannel")->OnEventRaised.Add([&] { ++ready; });
    SceneManager::LoadScene(app::FirstScene(), LoadSceneMode::Single);
    engine.RunUntil([&] { return ready > 0; }, 600);
    engine.RunFrames(40);
    Preferences::SetInt("IS_FIRST_PLAY", 1);
    Physics2D::setDropSolver(solver);

    // A four-colour recipe, the widest glass, and a tray around it for what runs over.
    CocktailInfoSO recipe;
    for (CocktailInfoSO* r : CocktailConfig::I()->CocktailInfos())
        if (r->WaterColors.size() == 4) recipe.WaterColors = r->WaterColors;
    recipe.Glass = TypeGlass::Glass_7;
    // As the home screen's DIY button does: the home screen makes way for the game.
    UIManager::I()->Hide<PanelHome>();
    GamePlayController::I()->SelectMode(TypeMode::DIY);
    GamePlayController::I()->SelectCocktail(&recipe);
    struct Wall {
        Vector2 at, size;
    };
    for (const Wall& w : {Wall{{0, -3.3f}, {6.2f, 0.6f}}, Wall{{-2.9f, 1.0f}, {0.6f, 9.2f}},
                          Wall{{2.9f, 1.0f}, {0.6f, 9.2f}}}) {
        SceneObject* o = SceneManager::GetActiveScene()->CreateObject("Tray");
        o->transform()->setPosition({w.at.x, w.at.y, 0});
        o->AddComponent<BoxCollider2D>()->setSize(w.size);
    }
    engine.RunFrames(5);
    for (WaterSpawner* b : FindObjectsOfType<WaterSpawner>())
        b->OnPointerDown();
    int frames = 0;
    while (ActiveDrops() < 1000 && frames < 900) {
        engine.Step();
        ++frames;
    }
    engine.RunFrames(240);

    std::vector<double> frame, physics, render, shaderMs;
    for (int i = 0; i < 300; ++i) {
        auto t0 = Clock::now();
        engine.Step();
        frame.push_back(Ms(Clock::now() - t0));
        physics.push_back(g_timing.physics);
        render.push_back(g_timing.render);
        shaderMs.push_back(g_timing.shader);
    }
    shader->function = inner;
    const char* suffix = solver ? "" : "_box2d";
    std::printf("METRIC frame_gameplay_1000_drops%s_ms %.3f ms\n", suffix, Median(frame));
    std::printf("METRIC physics_gameplay_1000_drops%s_ms %.3f ms\n", suffix, Median(physics));
    std::printf("METRIC render_gameplay_1000_drops%s_ms %.3f ms\n", suffix, Median(render));
    std::printf("METRIC shader_gameplay_1000_drops%s_ms %.3f ms\n", suffix, Median(shaderMs));
    std::printf("# gameplay%s: %d drops in play after %d frames of pouring\n", suffix, ActiveDrops(), frames);
    Physics2D::setDropSolver(true);
    std::fflush(stdout);
    DataFolder::ClearOverride();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

} // namespace

int main(int argc, char** argv) {
    Debug::SetEchoToStderr(false);
    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&](const std::string& name) {
        return only.empty() || name.find(only) != std::string::npos;
    };
    for (bool solver : {true, false})
        for (int drops : {1000, 2000})
            for (int colours : {1, 3})
                if (wanted(std::to_string(drops) + "_drops" + (colours > 1 ? "_3_colours" : "") +
                           (solver ? "" : "_box2d")))
                    Scenario(drops, colours, solver);
    for (bool solver : {true, false})
        if (wanted(std::string("gameplay_1000_drops") + (solver ? "" : "_box2d"))) GameplayScenario(solver);
    return 0;
}
