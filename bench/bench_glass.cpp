// The game's drops at their own size: 1000 of them (four colours of 250, as a four-colour recipe pours)
// settled in a box as wide as the screen in the gameplay world (rig, cameras, the glasses built and
// one shown), headless at 540x960. A glass holds about a third of them; the box keeps all 1000 in play.
// Medians over 300 frames:
//   frame_game_drops_1000_ms     the whole frame
//   physics_game_drops_1000_ms   the physics steps of the frame
//   render_game_drops_1000_ms    rendering, the liquid's shader included
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GameplayDrops.h"
#include "GameplayWorld.h"
#include "GlassContent.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Renderer.h"
#include "gameplay/GlassController.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Timing {
    Clock::time_point stepStart, renderStart;
    double physics = 0, render = 0;
};
Timing g_timing;

class Before : public EngineModule {
public:
    int order() const override { return -1000; }
    void OnPollInput() override { g_timing.physics = 0; }
    void OnPhysicsStep() override { g_timing.stepStart = Clock::now(); }
    void OnRender() override { g_timing.renderStart = Clock::now(); }
};
class After : public EngineModule {
public:
    int order() const override { return 1000; }
    void OnPhysicsStep() override { g_timing.physics += Ms(Clock::now() - g_timing.stepStart); }
    void OnRender() override { g_timing.render = Ms(Clock::now() - g_timing.renderStart); }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main() {
    Debug::SetEchoToStderr(false);
    Engine engine;
    engine.Module<Renderer>().Init(nullptr, 540, 960);
    engine.Module<Before>();
    engine.Module<After>();

    std::shared_ptr<SceneObject> dropTemplate = app::MakeGameDropTemplate();
    std::shared_ptr<PhysicsMaterial2D> material = app::MakeGameLiquidMaterial();
    std::vector<Brimflow::Brimflow_Spawner*> emitters;
    SceneManager::SetBuildList({{"GlassBench"}});
    SceneManager::RegisterBuilder("GlassBench", [&](Scene& scene) {
        app::GameplayRig rig = app::BuildGameplayRig(scene);
        app::BuildGlasses(scene, rig)->Init(TypeGlass::Glass_1);
        // The box: a floor on the counter and two walls at the screen's edges, 0.6 thick.
        struct Wall {
            Vector2 at, size;
        };
        for (const Wall& w : {Wall{{0, -3.3f}, {6.2f, 0.6f}}, Wall{{-2.9f, 1.0f}, {0.6f, 9.2f}},
                              Wall{{2.9f, 1.0f}, {0.6f, 9.2f}}}) {
            SceneObject* o = SceneObject::Create("BoxWall", rig.world);
            o->transform()->setPosition({w.at.x, w.at.y, 0});
            o->AddComponent<BoxCollider2D>()->setSize(w.size);
        }
        for (int i = 0; i < 4; ++i) {
            SceneObject* o = SceneObject::Create("Emitter" + std::to_string(i), rig.world);
            o->transform()->setPosition({-1.8f + 1.2f * i, app::kEmitterY, 0});
            auto* e = o->AddComponent<Brimflow::Brimflow_Spawner>();
            app::ConfigureGameEmitter(*e, dropTemplate.get(), material.get(), rig.metaballMaterial);
            e->DropCount = 250;
            emitters.push_back(e);
        }
    });
    SceneManager::LoadScene("GlassBench");
    engine.Step();
    for (auto* e : emitters) {
        e->SetupParticles(false);
        e->Spawn();
    }
    auto active = [&] {
        int n = 0;
        for (auto* e : emitters)
            for (const auto& d : e->WaterDropsObjects)
                n += d && d->Active();
        return n;
    };
    int frames = 0;
    while (active() < 1000 && frames < 900) {
        engine.Step();
        ++frames;
    }
    engine.RunFrames(240);

    std::vector<double> frame, physics, render;
    for (int i = 0; i < 300; ++i) {
        auto t0 = Clock::now();
        engine.Step();
        frame.push_back(Ms(Clock::now() - t0));
        physics.push_back(g_timing.physics);
        render.push_back(g_timing.render);
    }
    std::printf("METRIC frame_game_drops_1000_ms %.3f ms\n", Median(frame));
    std::printf("METRIC physics_game_drops_1000_ms %.3f ms\n", Median(physics));
    std::printf("METRIC render_game_drops_1000_ms %.3f ms\n", Median(render));
    std::printf("# %d drops in play after %d frames of pouring\n", active(), frames);
    return 0;
}
