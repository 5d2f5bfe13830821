// 2D physics figures for the liquid: the step time of 1000 and 2000 settled drops in a thick-walled
// glass, Box2D contacts per drop, and whether any drop escapes a closed container shaken for ten
// minutes of simulated time.
//
//   METRIC step_1000_drops_ms       median time of one physics step (sync, Box2D, transforms, callbacks)
//   METRIC contacts_per_drop_1000   Box2D contacts (broad-phase pairs) divided by the drops
//   METRIC step_2000_drops_ms
//   METRIC escaped_drops_10min      drops that ever got past the middle of a wall
//
// `bench_physics glass` or `bench_physics escape` runs one part (the escape run is the long one).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "tests/engine/physics/LiquidScenes.h"

using namespace engine;
using namespace physics_scenes;

namespace {

constexpr float kRadius = 0.05f;
constexpr float kStep = 0.02f;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct GlassFigures {
    double stepMs;
    double box2dMs;
    double contactsPerDrop;
    double touchingPerDrop;
    int awake;
};

// Pours `drops` into an open glass 2.5 wide, lets them settle, then times steps while gravity wobbles
// a little every frame, as it does when it follows a phone's accelerometer (which keeps every drop
// awake: the figure is for a live glass, not a sleeping one).
GlassFigures Glass(int drops) {
    Engine engine;
    engine.setFrameDelta(kStep);
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    const float width = 2.5f, height = drops <= 1000 ? 6.0f : 11.0f;
    MakeContainer(width, height, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("BrimflowParticles");
    std::vector<SceneObject*> all;
    auto frame = [&](float t) {
        float a = 0.3f * Mathf::Deg2Rad * std::sin(t * 7.0f);
        Physics2D::setGravity({9.81f * std::sin(a), -9.81f * std::cos(a)});
        engine.Step();
    };
    float t = 0.0f;
    while (static_cast<int>(all.size()) < drops) { // ten drops a frame across the mouth
        for (int k = 0; k < 10 && static_cast<int>(all.size()) < drops; ++k) {
            float x = -width / 2 + 0.2f + 0.23f * static_cast<float>(k);
            SceneObject* d = MakeDrop(pool, {x, height / 2 - 0.2f}, kRadius, &liquid);
            d->GetComponent<Rigidbody2D>()->setVelocity({0.0f, -2.0f});
            all.push_back(d);
        }
        frame(t);
        Physics2D::Simulate(kStep);
        t += kStep;
    }
    for (int i = 0; i < 250; ++i, t += kStep) { // settle for 5 s
        frame(t);
        Physics2D::Simulate(kStep);
    }
    std::vector<double> times, raw;
    for (int i = 0; i < 300; ++i, t += kStep) {
        frame(t);
        auto a = std::chrono::steady_clock::now();
        Physics2D::Simulate(kStep);
        auto b = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    }
    Physics2D::Stats s = Physics2D::GetStats();
    // The same world stepped by Box2D alone (no transform sync, no callbacks), for the layer's share.
    b2World& world = PhysicsWorld2D::Instance()->world();
    for (int i = 0; i < 100; ++i, t += kStep) {
        float ang = 0.3f * Mathf::Deg2Rad * std::sin(t * 7.0f);
        Physics2D::setGravity({9.81f * std::sin(ang), -9.81f * std::cos(ang)});
        auto a = std::chrono::steady_clock::now();
        world.Step(kStep, Physics2D::velocityIterations(), Physics2D::positionIterations());
        auto b = std::chrono::steady_clock::now();
        raw.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    }
    return {Median(times), Median(raw), static_cast<double>(s.contacts) / drops,
            static_cast<double>(s.touchingContacts) / drops, s.awakeBodies};
}

struct EscapeFigures {
    int escaped;
    int outsideAtEnd;
    float deepest;
    double meanStepMs;
};

// 1000 drops in a closed 3.5 x 4.5 container with walls 1 unit thick that spins and jolts while
// gravity of up to 3 g swings in any direction, for ten minutes of simulated time. The drops spend
// much of it at Box2D's speed cap, where its broad phase keeps many more pairs than touch: this part
// takes tens of minutes.
EscapeFigures Escape() {
    Engine engine;
    engine.setFrameDelta(kStep);
    Container box = MakeContainer(3.5f, 4.5f, 1.0f, true, true);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    std::vector<SceneObject*> drops = FillContainer(box, pool, 1000, kRadius, &liquid);
    Shaker shaker(box);
    std::vector<bool> escaped(drops.size(), false);
    float deepest = 0.0f;
    const int steps = static_cast<int>(600.0f / kStep);
    double totalMs = 0.0;
    for (int i = 0; i < steps; ++i) {
        shaker.Step(static_cast<float>(i) * kStep);
        auto a = std::chrono::steady_clock::now();
        engine.Step();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
        std::size_t k = 0;
        ForEachLocal(box, drops, [&](Vector3 local) {
            if (Beyond(box, local) > box.wall / 2) escaped[k] = true;
            ++k;
        });
        if (i % 10 == 0) deepest = std::max(deepest, DeepestPenetration(box, drops, kRadius));
    }
    return {static_cast<int>(std::count(escaped.begin(), escaped.end(), true)), CountOutside(box, drops),
            deepest, totalMs / steps};
}

} // namespace

int main(int argc, char** argv) {
    Debug::SetEchoToStderr(false);
    bool glass = argc < 2 || std::strcmp(argv[1], "glass") == 0;
    bool escape = argc < 2 || std::strcmp(argv[1], "escape") == 0;
    if (glass) {
        GlassFigures g1 = Glass(1000);
        std::printf("METRIC step_1000_drops_ms %.3f ms\n", g1.stepMs);
        std::printf("METRIC contacts_per_drop_1000 %.2f contacts\n", g1.contactsPerDrop);
        std::printf("METRIC touching_contacts_per_drop_1000 %.2f contacts\n", g1.touchingPerDrop);
        std::printf("METRIC box2d_only_step_1000_drops_ms %.3f ms\n", g1.box2dMs);
        std::printf("METRIC awake_bodies_1000 %d bodies\n", g1.awake);
        GlassFigures g2 = Glass(2000);
        std::printf("METRIC step_2000_drops_ms %.3f ms\n", g2.stepMs);
        std::printf("METRIC contacts_per_drop_2000 %.2f contacts\n", g2.contactsPerDrop);
        std::printf("METRIC box2d_only_step_2000_drops_ms %.3f ms\n", g2.box2dMs);
        std::fflush(stdout);
    }
    if (escape) {
        EscapeFigures e = Escape();
        std::printf("METRIC escaped_drops_10min %d drops\n", e.escaped);
        std::printf("METRIC outside_at_end_10min %d drops\n", e.outsideAtEnd);
        std::printf("METRIC deepest_wall_penetration_10min %.3f units\n", e.deepest);
        std::printf("METRIC escape_run_step_mean_ms %.2f ms\n", e.meanStepMs);
    }
    return 0;
}
