// 2D physics figures for the liquid: the step time of 1000 and 2000 settled drops in a thick-walled
// glass with the drop solver (4 threads and 1) and with Box2D, Box2D contacts per drop, how level the
// surface is 1 s after gravity turns by 60 degrees, and whether any drop escapes a closed container
// shaken for ten minutes of simulated time.
//
//   METRIC step_1000_drops_ms          median time of one physics step, drop solver, up to 4 threads
//                                      (sync, solver, Box2D, transforms, callbacks)
//   METRIC step_1000_drops_threads     how many it took (the caller and one for each 600 drops)
//   METRIC step_1000_drops_cpu_ms      processor time of all threads for one such step (mean)
//   METRIC step_1000_drops_cpu_per_wall  that over its wall time (mean over mean)
//   METRIC step_1000_drops_1thread_ms  the same on one thread
//   METRIC step_2000_drops_ms          (and _1thread_ms)
//   METRIC step_N_drops_ms             `bench_physics glass N...`: only those counts (and _1thread_ms,
//                                      _cpu_ms), no Box2D figures; the glass is 6 high up to 1000
//                                      drops, 11 up to 2000, 21 above
//   METRIC box2d_step_1000_drops_ms    the same drops stepped by Box2D (and 2000)
//   METRIC contacts_per_drop_1000      Box2D contacts (broad-phase pairs) divided by the drops
//   METRIC flow_level_degrees_1s       surface slope 1 s after a 60 degree turn (box2d_ for Box2D)
//   METRIC flow_max_column_step_diameters  largest step between neighbouring 0.1-wide columns
//   METRIC escaped_drops_10min         drops that ever got past the middle of a wall (drop solver)
//
// `bench_physics glass`, `box2d`, `flow` or `escape` runs one part (the escape run is the long one);
// `escape-box2d` runs the escape with Box2D (tens of minutes).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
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
    double cpuMs;      // processor time of all threads for one step (mean)
    double cpuPerWall; // that over the step's wall time
    int threads;       // the drop solver's threads
};

// Processor time of all the process's threads so far.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// How the drops are stepped: by Box2D, or by the drop solver with a number of threads.
struct Mode {
    bool solver = false;
    int threads = 4;
};

void Apply(Mode m) {
    Physics2D::setDropSolver(m.solver);
    Physics2D::setDropSolverThreads(m.threads);
}

// Pours `drops` into an open glass 2.5 wide, ten drops a frame across the mouth.
std::vector<SceneObject*> PourGlass(Engine& engine, int drops, float width, float height, float& t,
                                    PhysicsMaterial2D* liquid) {
    (void)engine;
    SceneObject* pool = SceneObject::Create("BrimflowParticles");
    std::vector<SceneObject*> all;
    while (static_cast<int>(all.size()) < drops) {
        for (int k = 0; k < 10 && static_cast<int>(all.size()) < drops; ++k) {
            float x = -width / 2 + 0.2f + 0.23f * static_cast<float>(k);
            SceneObject* d = MakeDrop(pool, {x, height / 2 - 0.2f}, kRadius, liquid);
            d->GetComponent<Rigidbody2D>()->setVelocity({0.0f, -2.0f});
            all.push_back(d);
        }
        float a = 0.3f * Mathf::Deg2Rad * std::sin(t * 7.0f);
        Physics2D::setGravity({9.81f * std::sin(a), -9.81f * std::cos(a)});
        Physics2D::Simulate(kStep);
        t += kStep;
    }
    return all;
}

// Pours `drops` into the glass, lets them settle, then times steps while gravity wobbles a little
// every frame, as it does when it follows a phone's accelerometer (which keeps every drop awake: the
// figure is for a live glass, not a sleeping one).
GlassFigures Glass(int drops, Mode mode) {
    Engine engine;
    engine.setFrameDelta(kStep);
    Apply(mode);
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    const float width = 2.5f, height = drops <= 1000 ? 6.0f : drops <= 2000 ? 11.0f : 21.0f;
    MakeContainer(width, height, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    auto frame = [&](float t) {
        float a = 0.3f * Mathf::Deg2Rad * std::sin(t * 7.0f);
        Physics2D::setGravity({9.81f * std::sin(a), -9.81f * std::cos(a)});
        engine.Step();
    };
    float t = 0.0f;
    std::vector<SceneObject*> all = PourGlass(engine, drops, width, height, t, &liquid);
    for (int i = 0; i < 250; ++i, t += kStep) { // settle for 5 s
        frame(t);
        Physics2D::Simulate(kStep);
    }
    std::vector<double> times, raw;
    double cpu = 0.0, wall = 0.0;
    for (int i = 0; i < 300; ++i, t += kStep) {
        frame(t);
        const double c0 = ProcessCpuMs();
        auto a = std::chrono::steady_clock::now();
        Physics2D::Simulate(kStep);
        auto b = std::chrono::steady_clock::now();
        cpu += ProcessCpuMs() - c0;
        times.push_back(std::chrono::duration<double, std::milli>(b - a).count());
        wall += times.back();
    }
    Physics2D::Stats s = Physics2D::GetStats();
    if (!mode.solver) {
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
    }
    return {Median(times),
            Median(raw),
            static_cast<double>(s.contacts) / drops,
            static_cast<double>(s.touchingContacts) / drops,
            s.awakeBodies,
            cpu / 300.0,
            cpu / wall,
            s.solverThreads};
}

struct FlowFigures {
    float levelDegrees;     // slope of the surface 1 s after the turn
    float maxStepDiameters; // largest step between neighbouring columns' top drops
};

// 1000 drops settled in the glass, then gravity turned by 60 degrees: 1 s later, the surface read in
// gravity's frame from the top drop of each 0.1-wide column (columns against the walls left out).
FlowFigures Flow(Mode mode) {
    Engine engine;
    engine.setFrameDelta(kStep);
    Apply(mode);
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    const float width = 2.5f, height = 6.0f;
    MakeContainer(width, height, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    float t = 0.0f;
    std::vector<SceneObject*> all = PourGlass(engine, 1000, width, height, t, &liquid);
    Physics2D::setGravity({0.0f, -9.81f});
    for (int i = 0; i < 250; ++i)
        Physics2D::Simulate(kStep);
    const float a = 60.0f * Mathf::Deg2Rad;
    Physics2D::setGravity({9.81f * std::sin(a), -9.81f * std::cos(a)});
    for (int i = 0; i < 50; ++i)
        Physics2D::Simulate(kStep);
    const Vector2 up{-std::sin(a), std::cos(a)};
    const Vector2 along{up.y, -up.x};
    std::map<int, float> top;
    for (SceneObject* d : all) {
        Vector3 p = d->transform()->position();
        if (std::fabs(p.x) > width / 2 || p.y > height / 2) continue;
        float u = p.x * along.x + p.y * along.y, h = p.x * up.x + p.y * up.y;
        int col = static_cast<int>(std::floor(u / 0.1f));
        auto it = top.find(col);
        if (it == top.end() || h > it->second) top[col] = h;
    }
    FlowFigures f{90.0f, 99.0f};
    if (top.size() < 6) return f;
    // The middle of the surface: a column or two at each end lies against a wall.
    std::vector<std::pair<float, float>> pts;
    int first = top.begin()->first + 2, last = top.rbegin()->first - 2;
    for (auto [col, h] : top)
        if (col >= first && col <= last) pts.push_back({(static_cast<float>(col) + 0.5f) * 0.1f, h});
    float su = 0, sh = 0, suu = 0, suh = 0, n = static_cast<float>(pts.size());
    for (auto [u, h] : pts)
        su += u, sh += h, suu += u * u, suh += u * h;
    f.levelDegrees = std::atan((n * suh - su * sh) / (n * suu - su * su)) * Mathf::Rad2Deg;
    f.maxStepDiameters = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i)
        f.maxStepDiameters =
            std::max(f.maxStepDiameters, std::fabs(pts[i].second - pts[i - 1].second) / (2 * kRadius));
    return f;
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
EscapeFigures Escape(Mode mode) {
    Engine engine;
    engine.setFrameDelta(kStep);
    Apply(mode);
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
    auto want = [&](const char* part) { return argc < 2 || std::strcmp(argv[1], part) == 0; };
    const Mode solver{true, 4}, solver1{true, 1}, box2d{false, 1};
    if (argc >= 3 && std::strcmp(argv[1], "glass") == 0) {
        for (int i = 2; i < argc; ++i) {
            int n = std::atoi(argv[i]);
            if (n <= 0) continue;
            GlassFigures f = Glass(n, solver);
            std::printf("METRIC step_%d_drops_ms %.3f ms\n", n, f.stepMs);
            std::printf("METRIC step_%d_drops_cpu_ms %.3f ms\n", n, f.cpuMs);
            std::printf("METRIC step_%d_drops_threads %d threads\n", n, f.threads);
            GlassFigures f1 = Glass(n, solver1);
            std::printf("METRIC step_%d_drops_1thread_ms %.3f ms\n", n, f1.stepMs);
            std::fflush(stdout);
        }
        return 0;
    }
    if (want("glass")) {
        GlassFigures s1 = Glass(1000, solver);
        std::printf("METRIC step_1000_drops_ms %.3f ms\n", s1.stepMs);
        std::printf("METRIC step_1000_drops_cpu_ms %.3f ms\n", s1.cpuMs);
        std::printf("METRIC step_1000_drops_cpu_per_wall %.2f ratio\n", s1.cpuPerWall);
        std::printf("METRIC step_1000_drops_threads %d threads\n", s1.threads);
        GlassFigures s11 = Glass(1000, solver1);
        std::printf("METRIC step_1000_drops_1thread_ms %.3f ms\n", s11.stepMs);
        GlassFigures s2 = Glass(2000, solver);
        std::printf("METRIC step_2000_drops_ms %.3f ms\n", s2.stepMs);
        std::printf("METRIC step_2000_drops_threads %d threads\n", s2.threads);
        GlassFigures s21 = Glass(2000, solver1);
        std::printf("METRIC step_2000_drops_1thread_ms %.3f ms\n", s21.stepMs);
        std::fflush(stdout);
    }
    if (want("glass") || want("box2d")) {
        GlassFigures g1 = Glass(1000, box2d);
        std::printf("METRIC box2d_step_1000_drops_ms %.3f ms\n", g1.stepMs);
        std::printf("METRIC contacts_per_drop_1000 %.2f contacts\n", g1.contactsPerDrop);
        std::printf("METRIC touching_contacts_per_drop_1000 %.2f contacts\n", g1.touchingPerDrop);
        std::printf("METRIC box2d_only_step_1000_drops_ms %.3f ms\n", g1.box2dMs);
        std::printf("METRIC awake_bodies_1000 %d bodies\n", g1.awake);
        GlassFigures g2 = Glass(2000, box2d);
        std::printf("METRIC box2d_step_2000_drops_ms %.3f ms\n", g2.stepMs);
        std::printf("METRIC contacts_per_drop_2000 %.2f contacts\n", g2.contactsPerDrop);
        std::printf("METRIC box2d_only_step_2000_drops_ms %.3f ms\n", g2.box2dMs);
        std::fflush(stdout);
    }
    if (want("flow")) {
        FlowFigures f = Flow(solver);
        std::printf("METRIC flow_level_degrees_1s %.2f degrees\n", f.levelDegrees);
        std::printf("METRIC flow_max_column_step_diameters %.2f diameters\n", f.maxStepDiameters);
        FlowFigures b = Flow(box2d);
        std::printf("METRIC box2d_flow_level_degrees_1s %.2f degrees\n", b.levelDegrees);
        std::printf("METRIC box2d_flow_max_column_step_diameters %.2f diameters\n", b.maxStepDiameters);
        std::fflush(stdout);
    }
    if (want("escape")) {
        EscapeFigures e = Escape(solver);
        std::printf("METRIC escaped_drops_10min %d drops\n", e.escaped);
        std::printf("METRIC outside_at_end_10min %d drops\n", e.outsideAtEnd);
        std::printf("METRIC deepest_wall_penetration_10min %.3f units\n", e.deepest);
        std::printf("METRIC escape_run_step_mean_ms %.2f ms\n", e.meanStepMs);
    }
    if (argc >= 2 && std::strcmp(argv[1], "escape-box2d") == 0) { // tens of minutes
        EscapeFigures e = Escape(box2d);
        std::printf("METRIC box2d_escaped_drops_10min %d drops\n", e.escaped);
        std::printf("METRIC box2d_escape_run_step_mean_ms %.2f ms\n", e.meanStepMs);
    }
    return 0;
}
