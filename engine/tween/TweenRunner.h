#pragma once
// The tweens of the running engine, advanced once per frame in step 4 (after routines, delayed calls and
// async tasks). Made on first use through Tweens; most code never touches it directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// One tween's state. Time is counted in ticks on the tween's clock (scaled or unscaled), so a tween of
// d seconds ends on the same frame as a routine waiting d seconds, started at the same moment.
struct TweenCore {
    std::uint64_t id = 0;
    TweenValueKind kind = TweenValueKind::Float;
    std::function<TweenValue()> getter; // empty for plain values
    std::function<void(const TweenValue&)> setter;
    TweenValue start, end;
    bool startSet = false; // start given; otherwise read from the getter when the tween starts

    Ease ease = DefaultEase;
    Ticks duration = 0;
    Ticks delay = 0;
    Ticks elapsed = 0;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    int completedLoops = 0;
    std::int64_t createdFrame = 0;

    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool paused = false;
    bool started = false;
    bool complete = false;
    bool killed = false;

    const Object* target = nullptr;
    std::shared_ptr<ObjectLife> targetLife;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

class TweenRunner : public EngineModule {
public:
    TweenRunner();
    ~TweenRunner() override;

    // A duration in seconds on the tween clock (negative counts as 0).
    static Ticks ToTicks(float seconds) { return seconds > 0.0f ? SecondsToTicks(seconds) : 0; }

    void OnLateUpdateTick() override;

    TweenHandle Add(std::unique_ptr<TweenCore> tween);
    TweenCore* Find(int slot, std::uint64_t id);

    // Advances every tween by one frame: `scaled` and `unscaled` are the frame's deltas in ticks.
    void Advance(Ticks scaled, Ticks unscaled, std::int64_t frame);

    void Kill(TweenCore& t, bool complete);
    void Complete(TweenCore& t);
    // Back to the start (elapsed 0), not complete; applies the start value at once when it can.
    void Rewind(TweenCore& t);
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    int ActiveCount() const;

private:
    void Evaluate(TweenCore& t);
    void Startup(TweenCore& t);
    void Finish(TweenCore& t);
    void ApplyAt(TweenCore& t, std::int64_t loopIndex, double local);
    bool TargetGone(const TweenCore& t) const;
    void Compact();

    std::vector<std::unique_ptr<TweenCore>> slots_;
    std::vector<int> free_;
    std::vector<int> order_; // live slots in creation order
    Ticks lastScaled_ = 0;
    Ticks lastUnscaled_ = 0;
};

} // namespace engine
