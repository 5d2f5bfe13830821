// Tween costs: the per-frame update of many running tweens, and starting and killing them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// Sorts its own copy, so the caller's samples keep their order. An even count takes the upper
// middle value: 1000 samples give v[500]. The vector must hold at least one sample.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median time of one tween step, with the frame's other work left out.
double MedianTweenStep(TweenRunner& runner, int frames) {
    // A fixed step of a sixtieth of a second goes in whatever the real time taken, so runs do the
    // same tween work.
    const Ticks frame = SecondsToTicks(1.0 / 60.0);
    std::vector<double> times;
    std::int64_t f = 1000;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        runner.Advance(frame, frame, ++f);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return Median(times);
}

} // namespace

int main() {
    Debug::SetEchoToStderr(false);
    {
        Engine engine;
        std::vector<Transform*> transforms;
        for (int i = 0; i < 1000; ++i) {
            Transform* t = SceneObject::Create("t")->transform();
            // Durations run from 0.5 to 1.499 seconds, so the tweens do not all reach their ends
            // in the same step.
            Tweens::Move(t, {1, 2, 0}, 0.5f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
        }
        std::printf("METRIC tween_step_1000_transform_moves_us %.3f us\n",
                    MedianTweenStep(engine.Module<TweenRunner>(), 1000));
    }
    {
        Engine engine;
        std::vector<float> values(10000);
        // Each callback keeps a reference to the vector and its own index; the vector is sized
        // beforehand and not resized while the tweens run.
        for (std::size_t i = 0; i < values.size(); ++i)
            Tweens::Value(0.0f, 1.0f, 1.0f, [&values, i](float v) { values[i] = v; })
                .SetEase(Ease::InOutSine)
                .SetLoops(-1);
        std::printf("METRIC tween_step_10000_values_us %.3f us\n",
                    MedianTweenStep(engine.Module<TweenRunner>(), 500));
    }
    {
        Engine engine;
        Transform* t = SceneObject::Create("t")->transform();
        std::vector<double> times;
        for (int round = 0; round < 50; ++round) {
            auto t0 = Clock::now();
            for (int i = 0; i < 1000; ++i)
                Tweens::LocalMoveX(t, 1.0f, 1.0f).OnComplete([] {});
            Tweens::Kill(t);
            engine.Step();
            // A round starts 1000 tweens, so its nanoseconds divided by 1000 are the cost per
            // tween: 250000 ns gives 250. The Kill and one whole engine step are included.
            times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / 1000.0);
        }
        std::printf("METRIC tween_start_and_kill_ns %.1f ns\n", Median(times));
    }
    return 0;
}
