/*
 * Runs coroutines in reusable slots on behalf of a Behaviour. Start runs a routine at once up to
 * its first wait; the awaiters record in its promise what it waits for, and RunPass later resumes
 * those whose condition holds. A routine awaited inside another gets its own slot linked to the
 * parent's, and releasing it wakes the parent. Routine code can call back into the scheduler and
 * make slots_ grow, so references into it must be fetched again after a resume.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type for the handlers. Nothing escapes to the
        // scheduler: the coroutine goes on to its final suspend and counts as ended.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    EngineState& s = State();
    int parentSlot = parent.promise().slot;
    Behaviour* owner = nullptr;
    // The nested routine belongs to the parent's owner.
    if (parentSlot >= 0) owner = s.routines.OwnerOf(parentSlot);
    // Returning false resumes the parent straight away, here without having run the nested
    // routine.
    if (!owner) return false;
    RoutineHandle child = s.routines.Start(owner, Release(), parentSlot);
    if (!s.routines.IsRunning(child)) return false; // ended without waiting
    // Linked only after Start returns. A child that ends during Start therefore finds no link in
    // WakeParent and cannot resume a parent that is still inside this call.
    s.routines.SetChild(parentSlot, child.slot);
    parent.promise().wait = WaitKind::Nested;
    return true;
}

bool RoutineHandle::IsRunning() const {
    EngineState* s = StateOrNull();
    return s && s->routines.IsRunning(*this);
}

namespace Wait {

namespace {
void Suspend(Routine::Handle h, WaitKind kind, Ticks target) {
    EngineState& s = State();
    auto& p = h.promise();
    p.wait = kind;
    p.target = target;
    p.suspendFrame = s.time.frame;
    // Each suspension takes a fresh serial, which lets Ready tell waits begun during a pass from
    // older ones.
    p.suspendSerial = ++s.serial;
}
} // namespace

void NextFrameAwaiter::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::NextFrame, 0);
}

void SecondsAwaiter::await_suspend(Routine::Handle h) const {
    EngineState& s = State();
    Ticks base = realtime ? s.time.real : s.time.scaled;
    // The deadline is fixed now on the chosen clock, so scaled waits follow game time and realtime
    // waits do not.
    Suspend(h, realtime ? WaitKind::Realtime : WaitKind::Seconds, base + SecondsToTicks(seconds));
}

void UntilAwaiter::await_suspend(Routine::Handle h) {
    Suspend(h, WaitKind::Until, 0);
    h.promise().until = std::move(predicate);
}

void PhaseAwaiter::await_suspend(Routine::Handle h) const {
    Suspend(h, kind, 0);
}

void HandleAwaiter::await_suspend(Routine::Handle h) const {
    // Waiting on a routine started elsewhere: checked like a condition each frame.
    RoutineHandle target = handle;
    Suspend(h, WaitKind::Until, 0);
    // The handle is captured by value, and its generation makes a reused slot read as no longer
    // running.
    h.promise().until = [target] { return !target.IsRunning(); };
}

} // namespace Wait

// ---------------------------------------------------------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine::Handle h, int parent) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    RoutineSlot& sl = slots_[static_cast<std::size_t>(slot)];
    sl.handle = h;
    sl.owner = owner;
    // The life record is kept beside the raw pointer so that a destroyed owner can be detected
    // without dereferencing it.
    sl.ownerLife = owner->life();
    // Makes handles from earlier uses stale: if slot 3 goes from generation 5 to 6, IsRunning({3,
    // 5}) is false.
    sl.generation++;
    sl.parent = parent;
    sl.child = -1;
    sl.used = true;
    sl.busy = false;
    sl.stopRequested = false;
    h.promise().slot = slot;
    h.promise().wait = WaitKind::None;
    ++live_;
    // Built before Resume, because the routine may end at once and free the slot, or grow slots_
    // and leave sl dangling.
    RoutineHandle handle{slot, sl.generation};
    Resume(slot);
    return handle;
}

Behaviour* RoutineScheduler::OwnerOf(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    const RoutineSlot& sl = slots_[static_cast<std::size_t>(slot)];
    return sl.used && sl.ownerLife && sl.ownerLife->target ? sl.owner : nullptr;
}

void RoutineScheduler::SetChild(int parent, int child) {
    slots_[static_cast<std::size_t>(parent)].child = child;
}

RoutineHandle RoutineScheduler::HandleOf(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return {};
    return {slot, slots_[static_cast<std::size_t>(slot)].generation};
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (h.slot < 0 || h.slot >= static_cast<int>(slots_.size())) return false;
    const RoutineSlot& sl = slots_[static_cast<std::size_t>(h.slot)];
    return sl.used && sl.generation == h.generation;
}

void RoutineScheduler::Resume(int slot) {
    Routine::Handle h = slots_[static_cast<std::size_t>(slot)].handle;
    // A coroutine frame must not be destroyed while it is executing. While busy is set, StopSlot
    // only leaves stopRequested behind, and the check after the resume carries it out.
    slots_[static_cast<std::size_t>(slot)].busy = true;
    h.resume();
    RoutineSlot& sl = slots_[static_cast<std::size_t>(slot)]; // the vector may have grown
    sl.busy = false;
    if (sl.stopRequested) {
        StopSlot(slot);
        return;
    }
    if (h.done()) Finish(slot);
}

void RoutineScheduler::Release(int slot) {
    RoutineSlot& sl = slots_[static_cast<std::size_t>(slot)];
    Routine::Handle h = sl.handle;
    sl.used = false;
    sl.handle = {};
    sl.owner = nullptr;
    sl.ownerLife.reset();
    sl.child = -1;
    int parent = sl.parent;
    sl.parent = -1;
    // The slot is fully cleared and back on the free list before the frame is destroyed, since
    // destructors of the routine's locals may call into the scheduler.
    free_.push_back(slot);
    --live_;
    if (h) h.destroy();
    WakeParent(parent, slot);
}

void RoutineScheduler::WakeParent(int parent, int child) {
    if (parent < 0) return;
    RoutineSlot& p = slots_[static_cast<std::size_t>(parent)];
    // The parent may have ended or moved on, so it is woken only if it still names this child.
    if (!p.used || p.child != child) return;
    p.child = -1;
    p.handle.promise().wait = WaitKind::None;
    if (p.busy) return;
    // A parent that is itself being stopped, or whose owner is gone, ends here instead of running
    // on.
    if (p.stopRequested || !p.ownerLife || !p.ownerLife->target) {
        StopSlot(parent);
        return;
    }
    Resume(parent);
}

void RoutineScheduler::Finish(int slot) {
    Release(slot);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    StopSlot(handle.slot);
}

void RoutineScheduler::StopSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    RoutineSlot& sl = slots_[static_cast<std::size_t>(slot)];
    if (!sl.used) return;
    sl.stopRequested = true;
    // What this routine waits on ends with it.
    if (sl.child >= 0) {
        int child = sl.child;
        sl.child = -1;
        // Unlinking both ways first keeps the child's release from waking the parent that is being
        // stopped.
        slots_[static_cast<std::size_t>(child)].parent = -1;
        StopSlot(child);
    }
    RoutineSlot& again = slots_[static_cast<std::size_t>(slot)];
    if (again.busy) return; // finished when it returns to the scheduler
    Release(slot);
}

void RoutineScheduler::StopAllFor(const Behaviour* owner) {
    if (live_ == 0) return;
    std::vector<int> owned;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used && slots_[i].owner == owner) {
            // All are marked before the first is stopped. Otherwise stopping a nested routine
            // could resume its parent, which belongs to the same owner and is about to be stopped
            // too.
            slots_[i].stopRequested = true;
            owned.push_back(static_cast<int>(i));
        }
    for (int slot : owned)
        StopSlot(slot);
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used) slots_[i].stopRequested = true;
    // Busy routines are skipped; Resume stops them when control returns to it.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used && !slots_[i].busy) StopSlot(static_cast<int>(i));
}

bool RoutineScheduler::Ready(const Routine::promise_type& p, uint64_t passSerial) const {
    // With a pass serial of 11, a wait begun during that pass gets 12 or more and is refused until
    // a later pass. This matters most for EndOfFrame and FixedStep, which have no frame check.
    if (p.suspendSerial >= passSerial) return false;
    const TimeState& t = State().time;
    switch (p.wait) {
    case WaitKind::NextFrame:
        return t.frame > p.suspendFrame;
    case WaitKind::Seconds:
        return t.frame > p.suspendFrame && t.scaled >= p.target;
    case WaitKind::Realtime:
        return t.frame > p.suspendFrame && t.real >= p.target;
    case WaitKind::Until:
        // The predicate is not called in the frame of the suspension, and an empty one counts as
        // satisfied.
        return t.frame > p.suspendFrame && (!p.until || p.until());
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep:
        return true;
    // None and Nested end here; a nested wait is ended by WakeParent, not by a pass.
    default:
        return false;
    }
}

void RoutineScheduler::RunPass(WaitKind a, WaitKind b, WaitKind c, WaitKind d) {
    if (live_ == 0) return;
    EngineState& s = State();
    uint64_t passSerial = ++s.serial;
    // The count is fixed up front, so slots appended during the pass wait for a later one.
    std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& sl = slots_[i];
        if (!sl.used || sl.busy || sl.child >= 0) continue;
        if (!sl.ownerLife || !sl.ownerLife->target) {
            StopSlot(static_cast<int>(i));
            continue;
        }
        // The promise lives in the coroutine frame, so p stays valid if the predicate makes slots_
        // grow, while sl would not.
        Routine::promise_type& p = sl.handle.promise();
        WaitKind k = p.wait;
        if (k == WaitKind::None || (k != a && k != b && k != c && k != d)) continue;
        if (!Ready(p, passSerial)) continue;
        // Cleared before resuming, because the routine may record its next wait during Resume and
        // that must not be overwritten.
        p.wait = WaitKind::None;
        p.until = nullptr;
        Resume(static_cast<int>(i));
    }
}

} // namespace engine
