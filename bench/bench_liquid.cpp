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
//
// The liquid as a liquid, in the game's own glasses (app::GlassShapes(), built, filled and read as the
// glass flow test does it: tests/gameplay/GlassLiquidWorld.h), the drop solver on the game's threads:
//   glass_level_worst_degrees_1s / _2s   every glass (the coupe turned 20 degrees, the rest 60), 80, 110
//                                        and 140 drops and brim-full, each poured upright and settled
//                                        (2 s), then gravity turned: the worst |slope| of the surface over
//                                        every single pour, 1 s and 2 s after the turn. A slope is a line
//                                        through every drop at the free surface (no drop within two
//                                        diameters more than 30 degrees above it, the glass's wall not
//                                        right above it), the mean of five readings 3 frames apart centred
//                                        on the moment.
//   glass_level_partial_worst_degrees_1s / _2s, glass_level_partial_mean_degrees_1s / _2s
//                                        the same over the 80, 110 and 140 drop pours alone (a brim-full
//                                        glass turned 60 degrees is still pouring out over its lip): the
//                                        worst pour and the mean |slope|
//   glass_level_upright_worst_degrees    the same reading (one, not five) of the partly filled pours
//                                        settled upright, just before the turn, where at least three
//                                        drops are at the surface: a pile at rest under gravity straight
//                                        down, so what it reads is the bumps of top drops over a surface
//                                        a few drops wide, or a slope the pile still holds
//   glass_surface_step_worst_diameters   the same pours settled upright, just before the turn (2 s after
//                                        the pour stops, the last drop landed some 1.5 s before): the
//                                        largest height step between neighbouring drop-wide columns of the
//                                        surface, in drop diameters
//   overflow_heap_diameters              every glass filled to its brim and settled, poured into for 2 s
//                                        more, then left 1 s: the highest drop centre above the rim line
//                                        over the glass's mouth (and a drop either side), in drop
//                                        diameters (worst glass)
// Lines starting "[glass]" give every pour's figures (and how far the liquid above the rim reaches out
// past its edge after the overflow pour).
//
// An argument runs only the scenarios whose names or figures' names contain it ("gameplay", "2000_drops",
// "glasses": the glass figures alone, "glass_level", "overflow"). "--glass N" (or BRIMFUL_BENCH_GLASS=N)
// runs the glass figures for glass N (0-10) alone; "--shots DIR" writes pictures of the glasses (the
// game's renderer, headless: each pour settled upright, 1 s and 2 s after the turn, each overflow pour
// 1 s after it stops) into DIR as PNGs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GameContent.h"
#include "GameplayWorld.h"
#include "GlassShapes.h"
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
#include "tests/gameplay/GlassLiquidWorld.h"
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

// Settings of the glass figures: one glass (or all, -1) and where pictures go (none when empty).
struct GlassOptions {
    int only = -1;
    std::string shots;
};

// The worst of a figure and the pour it came from.
struct Worst {
    float value = 0;
    std::string where = "none";
    void Take(float v, const std::string& at) {
        if (std::abs(v) > std::abs(value) || where == "none") value = v, where = at;
    }
};

std::unique_ptr<glass_test::GlassWorld> MakeGlassWorld(int index, const GlassOptions& o) {
    auto w = std::make_unique<glass_test::GlassWorld>();
    if (!o.shots.empty()) w->engine.Module<Renderer>().Init(nullptr, 540, 960);
    if (!w->BuildWorld()) {
        std::printf("# the glass world did not build\n");
        return nullptr;
    }
    w->Show(static_cast<TypeGlass>(index));
    return w;
}

void SaveShot(glass_test::GlassWorld& w, const GlassOptions& o, const std::string& name) {
    if (o.shots.empty()) return;
    const std::string path = o.shots + "/" + name + ".png";
    if (!w.engine.Module<Renderer>().SaveScreenshot(path))
        std::printf("# picture not written: %s\n", path.c_str());
}

std::string GlassLabel(int index) {
    std::string name = app::GlassShapes()[index].name;
    std::replace(name.begin(), name.end(), ' ', '-');
    return "Glass_" + std::to_string(index) + "_" + name;
}

void GlassesLevelScenario(const GlassOptions& o) {
    using namespace glass_test;
    auto t0 = Clock::now();
    Worst at1s, at2s, step, part1s, part2s, upright;
    double sum1s = 0, sum2s = 0;
    int pours = 0;
    for (int index = 0; index < 11; ++index) {
        if (o.only >= 0 && index != o.only) continue;
        auto w = MakeGlassWorld(index, o);
        if (!w) return;
        if (index == 0 || index == o.only)
            std::printf("# drop solver %s, %d threads\n", Physics2D::dropSolver() ? "on" : "off",
                        Physics2D::dropSolverThreads());
        const std::string label = GlassLabel(index);
        for (int amount : kPourAmounts) {
            const std::string amountName = amount == kBrimFull ? "brim" : std::to_string(amount);
            const TurnReading r = w->PourTurnAndRead(index, amount, [&](const char* when) {
                SaveShot(*w, o, label + "_" + amountName + "_" + when);
            });
            const std::string at = label + " " + AmountName(amount);
            std::printf(
                "[glass] %s (%d in the glass): 1s %.1f 2s %.1f degrees, step %.1f diameters; in the glass "
                "1s %d 2s %d; upright %.1f degrees\n",
                at.c_str(), r.dropsInGlass, r.angle1s, r.angle2s, r.stepDiameters, r.dropsIn1s, r.dropsIn2s,
                r.angleUpright);
            at1s.Take(r.angle1s, at);
            at2s.Take(r.angle2s, at);
            step.Take(r.stepDiameters, at);
            if (amount != kBrimFull) {
                part1s.Take(r.angle1s, at);
                part2s.Take(r.angle2s, at);
                if (r.angleUpright < 90.0f) upright.Take(r.angleUpright, at);
                sum1s += std::abs(r.angle1s);
                sum2s += std::abs(r.angle2s);
                ++pours;
            }
        }
        std::fflush(stdout);
    }
    std::printf("METRIC glass_level_worst_degrees_1s %.2f degrees\n", std::abs(at1s.value));
    std::printf("METRIC glass_level_worst_degrees_2s %.2f degrees\n", std::abs(at2s.value));
    std::printf("METRIC glass_surface_step_worst_diameters %.2f diameters\n", step.value);
    std::printf("METRIC glass_level_upright_worst_degrees %.2f degrees\n", std::abs(upright.value));
    std::printf("METRIC glass_level_partial_worst_degrees_1s %.2f degrees\n", std::abs(part1s.value));
    std::printf("METRIC glass_level_partial_worst_degrees_2s %.2f degrees\n", std::abs(part2s.value));
    std::printf("METRIC glass_level_partial_mean_degrees_1s %.2f degrees\n", pours ? sum1s / pours : 0.0);
    std::printf("METRIC glass_level_partial_mean_degrees_2s %.2f degrees\n", pours ? sum2s / pours : 0.0);
    std::printf("# worst 1s: %s (%.1f); worst 2s: %s (%.1f); worst step: %s; worst upright: %s (%.1f)\n",
                at1s.where.c_str(), at1s.value, at2s.where.c_str(), at2s.value, step.where.c_str(),
                upright.where.c_str(), upright.value);
    std::printf("# glass levels and steps: %.1f s\n", Ms(Clock::now() - t0) / 1000);
    std::fflush(stdout);
}

void GlassesOverflowScenario(const GlassOptions& o) {
    auto t0 = Clock::now();
    Worst heap;
    for (int index = 0; index < 11; ++index) {
        if (o.only >= 0 && index != o.only) continue;
        auto w = MakeGlassWorld(index, o);
        if (!w) return;
        const std::string label = GlassLabel(index);
        float overhang = 0;
        const float h = w->OverflowHeap(
            index, [&] { SaveShot(*w, o, label + "_overflow"); }, &overhang);
        std::printf(
            "[glass] %s overflow: %.2f diameters above the rim, reaching %.1f diameters past its edge\n",
            label.c_str(), h, overhang);
        if (h > heap.value || heap.where == "none") heap.value = h, heap.where = label;
        std::fflush(stdout);
    }
    std::printf("METRIC overflow_heap_diameters %.2f diameters\n", heap.value);
    std::printf("# worst overflow heap: %s\n", heap.where.c_str());
    std::printf("# overflow heaps: %.1f s\n", Ms(Clock::now() - t0) / 1000);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Debug::SetEchoToStderr(false);
    std::string only;
    GlassOptions glass;
    if (const char* env = std::getenv("BRIMFUL_BENCH_GLASS")) glass.only = std::atoi(env);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--glass" && i + 1 < argc)
            glass.only = std::atoi(argv[++i]);
        else if (a == "--shots" && i + 1 < argc)
            glass.shots = argv[++i];
        else
            only = a;
    }
    if (glass.only > 10) {
        std::fprintf(stderr, "no glass %d: the glasses are 0 to 10\n", glass.only);
        return 2;
    }
    if (!glass.shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(glass.shots, ec);
    }
    auto wanted = [&](std::initializer_list<std::string> names) {
        if (only.empty()) return true;
        for (const std::string& name : names)
            if (name.find(only) != std::string::npos) return true;
        return false;
    };
    for (bool solver : {true, false})
        for (int drops : {1000, 2000})
            for (int colours : {1, 3})
                if (wanted({std::to_string(drops) + "_drops" + (colours > 1 ? "_3_colours" : "") +
                            (solver ? "" : "_box2d")}))
                    Scenario(drops, colours, solver);
    for (bool solver : {true, false})
        if (wanted({std::string("gameplay_1000_drops") + (solver ? "" : "_box2d")})) GameplayScenario(solver);
    if (wanted({"glasses_level", "glass_level_worst_degrees_1s", "glass_level_worst_degrees_2s",
                "glass_surface_step_worst_diameters"}))
        GlassesLevelScenario(glass);
    if (wanted({"glasses_overflow", "overflow_heap_diameters"})) GlassesOverflowScenario(glass);
    return 0;
}
