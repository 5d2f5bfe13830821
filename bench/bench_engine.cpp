// Engine overhead: per-frame dispatch of many components, and the cost of starting and stopping routines.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {
// Running total for the whole process, library containers included. It is not reset, so a reader
// takes the difference of two loads.
std::atomic<long> g_allocations{0};
}

// Counting every allocation of the process: the replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a zero-size request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form must end in free as well, since the block came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

// The empty body leaves only the cost of dispatching Update to be timed.
class Empty : public Behaviour {
    ENGINE_COMPONENT(Empty)
public:
    void Update() override {}
};

class Waiter : public Behaviour {
    ENGINE_COMPONENT(Waiter)
public:
    Routine Wait() { co_await Wait::Seconds(10.0f); }
};

// Takes a copy, so sorting leaves the caller's samples in order. The vector must not be empty;
// with 2000 samples it returns index 1000, the upper of the two middle values.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    Debug::SetEchoToStderr(false);
    using clock = std::chrono::steady_clock;
    {
        Engine engine;
        // Baseline: an empty scene's frame, then the same frame with 1000 updating components.
        std::vector<double> empty, full;
        for (int i = 0; i < 200; ++i)
            engine.Step();
        for (int i = 0; i < 2000; ++i) {
            auto t0 = clock::now();
            engine.Step();
            empty.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
        }
        for (int i = 0; i < 1000; ++i)
            SceneObject::Create("c")->AddComponent<Empty>();
        // Untimed frames again, so first-frame work for the new components stays out of the
        // samples.
        for (int i = 0; i < 200; ++i)
            engine.Step();
        for (int i = 0; i < 2000; ++i) {
            auto t0 = clock::now();
            engine.Step();
            full.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
        }
        std::printf("METRIC empty_frame_us %.3f us\n", Median(empty));
        // This figure still contains the empty frame; subtract the one above to get the
        // components' share.
        std::printf("METRIC update_1000_components_us %.3f us\n", Median(full));
    }
    {
        Engine engine;
        auto* w = SceneObject::Create("w")->AddComponent<Waiter>();
        // Warm the scheduler's tables, then count allocations for 10 000 starts and stops.
        std::vector<RoutineHandle> handles;
        // Room for every handle up front: clear() keeps the capacity, so push_back adds no
        // allocation to the counted round.
        handles.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            handles.push_back(w->StartCoroutine(w->Wait()));
        for (auto& h : handles)
            w->StopCoroutine(h);
        handles.clear();
        long before = g_allocations.load();
        auto t0 = clock::now();
        for (int i = 0; i < 10000; ++i)
            handles.push_back(w->StartCoroutine(w->Wait()));
        for (auto& h : handles)
            w->StopCoroutine(h);
        double us = std::chrono::duration<double, std::micro>(clock::now() - t0).count();
        long allocs = g_allocations.load() - before;
        std::printf("METRIC routine_allocations_per_start %.3f blocks\n", allocs / 10000.0);
        // Both loops are inside the timed span, so 5000 us in total would print 0.500 for one
        // start plus one stop.
        std::printf("METRIC routine_start_stop_us %.3f us\n", us / 10000.0);
    }
    return 0;
}
