/*
 * Owns the tweens in reusable slots and moves them on once per late update, in the order they were
 * added. A pass adds clock time to each running tween, works out its loop and place in it, writes
 * the value and fires callbacks. Killing only marks a tween; Compact frees it at the end of the
 * pass, so references stay good while callbacks run. As setters and callbacks may kill their own
 * tween, the killed flag is tested again before further steps.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace engine {
namespace {

// Runs a callback through a copy, so the callback may replace itself or kill its own tween.
void Fire(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> copy = callback;
    copy();
}

} // namespace

// Starting from the present clocks keeps time that passed before the runner existed out of the
// first delta.
TweenRunner::TweenRunner() : lastScaled_(Time::ticks()), lastUnscaled_(Time::unscaledTicks()) {}

TweenRunner::~TweenRunner() = default;

void TweenRunner::OnLateUpdateTick() {
    const Ticks scaled = Time::ticks();
    const Ticks unscaled = Time::unscaledTicks();
    const Ticks scaledDelta = scaled - lastScaled_;
    const Ticks unscaledDelta = unscaled - lastUnscaled_;
    lastScaled_ = scaled;
    lastUnscaled_ = unscaled;
    Advance(scaledDelta, unscaledDelta, Time::frameCount());
}

TweenHandle TweenRunner::Add(std::unique_ptr<TweenCore> tween) {
    // Ids are unique across engines too, so a handle kept from an earlier engine never finds a new tween.
    static std::uint64_t nextId = 1;
    // Ids begin at 1, so the 0 of a default handle matches no tween.
    tween->id = nextId++;
    tween->createdFrame = Time::frameCount();
    int slot;
    // A reused slot still goes to the back of order_, so updates follow the order of adding, not
    // the slot number.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        slots_[static_cast<std::size_t>(slot)] = std::move(tween);
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.push_back(std::move(tween));
    }
    order_.push_back(slot);
    return TweenHandle(slot, slots_[static_cast<std::size_t>(slot)]->id);
}

TweenCore* TweenRunner::Find(int slot, std::uint64_t id) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
    TweenCore* t = slots_[static_cast<std::size_t>(slot)].get();
    // The id test rejects old handles whose slot now holds another tween; a killed tween is hidden
    // even before its slot is freed.
    return t && t->id == id && !t->killed ? t : nullptr;
}

bool TweenRunner::TargetGone(const TweenCore& t) const {
    return t.targetLife && t.targetLife->target == nullptr;
}

void TweenRunner::Advance(Ticks scaled, Ticks unscaled, std::int64_t frame) {
    // Tweens made by callbacks during this pass join the next one; killed ones are only marked here and
    // released after the pass, so no tween goes away while its callbacks run.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Callbacks may add tweens and make both vectors grow. The reference survives because the
        // slots hold pointers, and indexing order_ afresh avoids a stale iterator.
        TweenCore& t = *slots_[static_cast<std::size_t>(order_[i])];
        if (t.killed) continue;
        if (TargetGone(t)) {
            Kill(t, false);
            continue;
        }
        if (t.paused || t.complete) continue;
        // A tween gets no time in the frame that made it, so without a delay it is first shown at
        // its start value.
        if (t.createdFrame != frame) t.elapsed += t.ignoreTimeScale ? unscaled : scaled;
        Evaluate(t);
    }
    Compact();
}

void TweenRunner::Startup(TweenCore& t) {
    // Set before the callback, so completing the tween from inside onStart does not start it
    // twice.
    t.started = true;
    // Read only now, after the delay, so the tween sets off from where the target is at that
    // moment, and before onStart can move it.
    if (!t.startSet && t.getter) t.start = t.getter();
    Fire(t.onStart);
}

void TweenRunner::ApplyAt(TweenCore& t, std::int64_t loopIndex, double local) {
    if (!t.setter) return;
    // Loops count from 0, so odd ones run back: in loop 1, a local position of 0.25 is eased as
    // 0.75.
    const bool backward = t.loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    double eased = Easing::Evaluate(t.ease, static_cast<float>(backward ? 1.0 - local : local));
    // Each earlier loop adds one whole distance: from 10 to 15, in loop 2 at eased 0.5, the value
    // is 10 + 5 * 2.5 = 22.5.
    if (t.loopType == LoopType::Incremental) eased += static_cast<double>(loopIndex);
    TweenValue v;
    for (int c = 0; c < 4; ++c)
        v.v[c] = t.start.v[c] + (t.end.v[c] - t.start.v[c]) * eased;
    t.setter(v);
}

void TweenRunner::Evaluate(TweenCore& t) {
    if (t.elapsed < t.delay) return;
    if (!t.started) {
        Startup(t);
        if (t.killed) return;
    }
    const Ticks position = t.elapsed - t.delay;
    // Guards the division below; such a tween finishes on its first evaluation, even with endless
    // loops.
    if (t.duration <= 0) {
        Finish(t);
        return;
    }
    // With a duration of 100 ticks, position 250 is loop 2, and 0.5 of the way through it.
    const std::int64_t loop = position / t.duration;
    if (t.loops > 0 && loop >= t.loops) {
        Finish(t);
        return;
    }
    ApplyAt(t, loop, static_cast<double>(position - loop * t.duration) / static_cast<double>(t.duration));
    if (t.killed) return;
    Fire(t.onUpdate);
    // A long frame can cross several loop ends. The value is set and onUpdate fired once, but
    // onStepComplete fires for each loop crossed: from 0 completed to loop 2, twice.
    while (!t.killed && t.completedLoops < loop) {
        ++t.completedLoops;
        Fire(t.onStepComplete);
    }
}

void TweenRunner::Finish(TweenCore& t) {
    if (!t.started) {
        Startup(t);
        if (t.killed) return;
    }
    // The last loop's end: an infinite tween (completed by hand) ends its current loop.
    std::int64_t last;
    if (t.loops > 0)
        last = t.loops - 1;
    else if (t.duration > 0)
        last = std::max<Ticks>(0, t.elapsed - t.delay) / t.duration;
    else
        last = 0;
    // The end of the last loop need not be the end value: a Yoyo tween with two loops finishes
    // back at its start.
    ApplyAt(t, last, 1.0);
    if (t.killed) return;
    Fire(t.onUpdate);
    // Includes the last loop itself: with three loops and two already counted, it fires once more.
    while (!t.killed && t.completedLoops <= last) {
        ++t.completedLoops;
        Fire(t.onStepComplete);
    }
    if (t.killed) return;
    // Set before onComplete, so the callback sees the tween as complete and calling Complete from
    // it does nothing.
    t.complete = true;
    Fire(t.onComplete);
    if (t.autoKill && !t.killed) Kill(t, false);
}

void TweenRunner::Complete(TweenCore& t) {
    if (t.killed || t.complete) return;
    // A destroyed target gets no final value and no completion callbacks, only onKill.
    if (TargetGone(t)) {
        Kill(t, false);
        return;
    }
    Finish(t);
}

void TweenRunner::Kill(TweenCore& t, bool complete) {
    if (t.killed) return;
    if (complete && !t.complete && !TargetGone(t)) {
        const bool autoKill = t.autoKill;
        t.autoKill = false; // killed below, once
        Finish(t);
        t.autoKill = autoKill;
        // A callback has already killed it, and onKill has fired.
        if (t.killed) return;
    }
    // Marked before the callback, so a Kill from inside onKill returns at once and it fires only
    // once.
    t.killed = true;
    Fire(t.onKill);
}

// Leaves paused, started and the start value alone: a paused tween stays paused, and the getter is
// not read again for one that has started.
void TweenRunner::Rewind(TweenCore& t) {
    t.elapsed = 0;
    t.completedLoops = 0;
    t.complete = false;
    // A tween already under way shows its start at once rather than a frame later.
    if (t.started && t.delay == 0 && !TargetGone(t)) ApplyAt(t, 0, 0.0);
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Index loop: completion callbacks may start new tweens.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        TweenCore& t = *slots_[static_cast<std::size_t>(order_[i])];
        if (t.killed || t.target != target) continue;
        // The size is read again on each round, so tweens for this target started by these
        // callbacks are killed too.
        Kill(t, complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    // Taken once, so tweens started by the callbacks survive, unlike in KillTarget.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& t = *slots_[static_cast<std::size_t>(order_[i])];
        if (t.killed) continue;
        Kill(t, complete);
        ++killed;
    }
    return killed;
}

bool TweenRunner::IsTweening(const Object* target) const {
    if (!target) return false;
    for (int slot : order_) {
        const TweenCore& t = *slots_[static_cast<std::size_t>(slot)];
        if (!t.killed && t.target == target && !TargetGone(t)) return true;
    }
    return false;
}

// Paused tweens and complete ones kept without auto-kill count as well.
int TweenRunner::ActiveCount() const {
    int n = 0;
    for (int slot : order_)
        if (!slots_[static_cast<std::size_t>(slot)]->killed) ++n;
    return n;
}

// Slides the kept entries forward in their order while freeing the killed tweens. It must not run
// while a caller still holds a reference to one of them.
void TweenRunner::Compact() {
    auto kept = order_.begin();
    for (int slot : order_) {
        if (slots_[static_cast<std::size_t>(slot)]->killed) {
            slots_[static_cast<std::size_t>(slot)].reset();
            free_.push_back(slot);
        } else {
            *kept++ = slot;
        }
    }
    order_.erase(kept, order_.end());
}

} // namespace engine
