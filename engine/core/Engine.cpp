/*
 * Drives the game one frame at a time and owns the state behind it. Step or StepSeconds turns a
 * clock reading into a tick delta, and RunFrame advances the clocks and then runs modules,
 * components, routines, delayed calls and tasks in a fixed order. EngineState holds the queues
 * that callbacks fill during a frame: starts, delayed calls, destroys and the graveyard. Each is
 * drained at a set point, so callbacks can add to them while lists are being walked. Time and
 * Application read the same state through the current engine, which must exist for most of their
 * calls.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/HeapTuning.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void DestroyNow(Object* obj);

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

// Returns a reference, so with no engine there is nothing to hand back and the process aborts.
// Code that may run without an engine uses StateOrNull.
EngineState& State() {
    if (!g_current) {
        std::fprintf(stderr, "[error] No engine is running: create an engine::Engine first\n");
        std::abort();
    }
    return g_current->state();
}

EngineState* StateOrNull() {
    return g_current ? &g_current->state() : nullptr;
}

Engine::Engine() {
    HeapTuning::Apply();
    if (g_current) Debug::LogError("A second engine was created while one runs; the new one takes over");
    state_ = std::make_unique<EngineState>(*this);
    // Set before the scenes are built, so State() already answers with this engine while they are
    // constructed.
    g_current = this;
    EngineState& s = *state_;
    // The persistent scene is held apart from the scenes list, so walks over that list do not meet
    // it and teardown handles it separately.
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, s.nextSceneHandle++);
    s.persistent->persistent_ = true;
    s.persistent->loaded_ = true;
    auto untitled = std::make_unique<Scene>("Untitled", -1, s.nextSceneHandle++);
    untitled->loaded_ = true;
    // An empty loaded scene is active from the start, so s.active is not null before the first
    // load.
    s.active = untitled.get();
    s.scenes.push_back(std::move(untitled));
}

Engine::~Engine() {
    EngineState& s = *state_;
    // Scenes go first, with their OnDisable/OnDestroy callbacks, while every module still runs.
    for (auto it = s.scenes.rbegin(); it != s.scenes.rend(); ++it) {
        Scene* scene = it->get();
        while (!scene->roots_.empty()) {
            SceneObject* root = scene->roots_.back().get();
            DestroyNow(root);
            // The root is popped here only if DestroyNow left it in place, so each pass makes
            // progress. The back is read afresh every time because callbacks may change the list.
            if (!scene->roots_.empty() && scene->roots_.back().get() == root) scene->roots_.pop_back();
        }
    }
    while (!s.persistent->roots_.empty()) {
        SceneObject* root = s.persistent->roots_.back().get();
        DestroyNow(root);
        if (!s.persistent->roots_.empty() && s.persistent->roots_.back().get() == root)
            s.persistent->roots_.pop_back();
    }
    // Pending work is dropped before the graveyard is freed, while the modules still exist.
    s.routines.StopAll();
    s.tasks.DestroyAll();
    s.invokes.clear();
    s.templates.clear();
    s.FreeGraveyard();
    // Modules go in reverse order of creation; each leaves the frame loop's list before it is destroyed.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) {
        auto found = modules_.find(*it);
        if (found == modules_.end()) continue;
        // Taken out of the map and the loop order first, so while its destructor runs the module
        // is neither found by type nor called by ForEachModule.
        std::unique_ptr<EngineModule> m = std::move(found->second);
        modules_.erase(found);
        moduleOrder_.erase(std::remove(moduleOrder_.begin(), moduleOrder_.end(), m.get()),
                           moduleOrder_.end());
        m.reset();
    }
    s.assetsByName.clear();
    s.assets.clear();
    // Destroying modules and assets can bury more objects, so the graveyard is emptied once more
    // while the state still exists.
    s.FreeGraveyard();
    state_.reset();
    // If a newer engine has taken over, it stays current.
    if (g_current == this) g_current = nullptr;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    EngineModule* raw = module.get();
    modules_.emplace(type, std::move(module));
    creationOrder_.push_back(type);
    // Appended only: a module made inside another module's callback joins the loop being walked, and
    // takes its place in the order at the start of the next frame.
    moduleOrder_.push_back(raw);
    moduleOrderDirty_ = true;
}

template <class F> void Engine::ForEachModule(F&& f) {
    // Walks by index and rereads the size, because a callback may add a module and reallocate the
    // vector. A module added this way is reached in the same walk.
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i)
        f(moduleOrder_[i]);
}

void Engine::SortModules() {
    if (!moduleOrderDirty_) return;
    moduleOrderDirty_ = false;
    // The stable sort keeps modules of equal order in the sequence they were created.
    std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                     [](EngineModule* a, EngineModule* b) { return a->order() < b->order(); });
}

void Engine::setClockMode(ClockMode mode) {
    state_->time.clock = mode;
    // Zero means there is no earlier reading, so the next real-time Step uses frameDelta instead
    // of measuring a gap that spans the mode change.
    state_->time.lastCounter = 0;
}
ClockMode Engine::clockMode() const {
    return state_->time.clock;
}
void Engine::setFrameDelta(double seconds) {
    // Zero, negative and NaN values fail the comparison and give 1/60 of a second.
    state_->time.frameDelta = seconds > 0 ? seconds : 1.0 / 60.0;
}
double Engine::frameDelta() const {
    return state_->time.frameDelta;
}
void Engine::setHeadless(bool headless) {
    state_->time.headless = headless;
}
bool Engine::headless() const {
    return state_->time.headless;
}

void Engine::Step() {
    TimeState& t = state_->time;
    if (t.clock == ClockMode::Fixed) {
        Ticks d = SecondsToTicks(t.frameDelta);
        RunFrame(d, d);
        return;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    uint64_t freq = SDL_GetPerformanceFrequency();
    Ticks d = 0;
    if (t.lastCounter != 0 && now > t.lastCounter) {
        // The counter gap is divided by its frequency to get seconds: 160,000 counts at 10,000,000
        // per second are 0.016 s. The cast drops any fraction of a tick.
        d = static_cast<Ticks>(static_cast<double>(now - t.lastCounter) / static_cast<double>(freq) *
                               TicksPerSecond);
    } else {
        d = SecondsToTicks(t.frameDelta);
    }
    t.lastCounter = now;
    RunFrame(d, d);
}

// Ignores the clock mode and leaves lastCounter alone, so a later real-time Step still measures
// from its own previous reading. Negative time becomes a frame of zero length.
void Engine::StepSeconds(double seconds) {
    Ticks d = SecondsToTicks(std::max(0.0, seconds));
    RunFrame(d, d);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

// Tests before each frame and once after the last: a maxFrames of 3 runs at most three frames and
// four tests, and 0 only tests.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

namespace {

enum class Callback { Fixed, Update, Late };

void Dispatch(EngineState& s, Callback which) {
    s.dispatchDepth++;
    // The count is taken once, so components enabled during the pass wait for a later one. The
    // raised dispatchDepth keeps CompactUpdateList from moving slots meanwhile, and components
    // disabled midway show up as null.
    std::size_t n = s.updateList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = s.updateList[i];
        if (!c || !c->started()) continue;
        switch (which) {
        case Callback::Fixed:
            c->FixedUpdate();
            break;
        case Callback::Update:
            c->Update();
            break;
        case Callback::Late:
            c->LateUpdate();
            break;
        }
    }
    s.dispatchDepth--;
}

} // namespace

void Engine::RunFrame(Ticks unscaledDelta, Ticks realDelta) {
    EngineState& s = *state_;
    TimeState& t = s.time;
    SortModules();
    t.frame++;
    t.unscaledDelta = unscaledDelta;
    t.unscaled += unscaledDelta;
    t.real += realDelta;
    // Only scaled time is capped. With a maxDelta of 0.1 s and a timeScale of 0.5, a 0.5 s hitch
    // adds 0.05 s to scaled time but the full 0.5 s to the unscaled and real clocks.
    Ticks capped = std::min(unscaledDelta, t.maxDelta);
    // At normal speed the ticks stay integers and skip the rounding through double.
    t.scaledDelta = t.timeScale == 1.0f
                        ? capped
                        : static_cast<Ticks>(std::llround(static_cast<double>(capped) * t.timeScale));
    t.scaled += t.scaledDelta;

    // 1. input
    ForEachModule([&](EngineModule* m) { m->OnPollInput(); });
    // 2. start
    s.ProcessStartQueue();
    // 3. fixed steps
    while (t.fixed + t.fixedStep <= t.scaled) {
        // Moves first, so callbacks see the time at the end of their step. With a step of 0.02 s,
        // fixed at 0.10 and scaled at 0.15, steps run at 0.12 and 0.14, and the remaining 0.01
        // carries over to the next frame.
        t.fixed += t.fixedStep;
        // While this is set, Time::time and Time::deltaTime answer from the fixed clock.
        t.inFixedStep = true;
        Dispatch(s, Callback::Fixed);
        ForEachModule([&](EngineModule* m) { m->OnPhysicsStep(); });
        s.routines.RunPass(WaitKind::FixedStep);
        s.tasks.RunPass(Async::WaitPoint::FixedStep);
        t.inFixedStep = false;
        // Components enabled during the step get Start before the next FixedUpdate or Update, and
        // with the flag already cleared they read frame time.
        s.ProcessStartQueue();
    }
    // 4. update, routines, delayed calls, tasks, tweens, scene operations
    Dispatch(s, Callback::Update);
    s.routines.RunPass(WaitKind::NextFrame, WaitKind::Seconds, WaitKind::Realtime, WaitKind::Until);
    s.RunInvokes();
    s.tasks.RunPass(Async::WaitPoint::Delay);
    s.tasks.RunPass(Async::WaitPoint::Realtime);
    s.tasks.RunPass(Async::WaitPoint::NextFrame);
    s.tasks.RunPass(Async::WaitPoint::Until);
    ForEachModule([&](EngineModule* m) { m->OnLateUpdateTick(); });
    s.ProcessSceneOps();
    // 5. late update
    Dispatch(s, Callback::Late);
    // 6. rendering
    ForEachModule([&](EngineModule* m) { m->OnRender(); });
    // 7. end of frame
    s.routines.RunPass(WaitKind::EndOfFrame);
    s.tasks.RunPass(Async::WaitPoint::EndOfFrame);
    // 8. destroys
    s.ProcessDestroys();
    // Follows the destroys so that the holes they leave in the update list are closed in the same
    // frame.
    s.CompactUpdateList();
    ForEachModule([&](EngineModule* m) { m->OnFrameEnd(); });
    // Comes last, so an object buried earlier in the frame is still in memory for the callbacks
    // after it, OnFrameEnd included.
    s.FreeGraveyard();
}

namespace {
// Collects the components before calling any, since a callback may create or destroy objects. The
// shared life record outlives its component, and a null target marks one that has gone and is
// skipped.
template <class F> void ForEachLiveComponent(F&& f) {
    std::vector<std::pair<Component*, std::shared_ptr<ObjectLife>>> list;
    SceneManager::VisitAllObjects(false, [&](SceneObject* o) {
        for (const auto& c : o->components())
            if (!c->destroyed() && c->awoken()) list.emplace_back(c.get(), c->life());
        return true;
    });
    for (auto& [c, life] : list)
        if (life->target) f(c);
}
} // namespace

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    // Stored before the callbacks, so Application::isFocused already agrees with the value they
    // receive.
    state_->time.focused = focused;
    ForEachLiveComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    if (state_->quitSent) return;
    // Set before the callbacks, so a nested call returns at once and each receiver is told a
    // single time.
    state_->quitSent = true;
    ForEachLiveComponent([&](Component* c) { c->OnApplicationQuit(); });
    ForEachModule([&](EngineModule* m) { m->OnApplicationQuit(); });
    state_->quitRequested = true;
}

// Only raises the flag; the OnApplicationQuit callbacks come from SendApplicationQuit.
void Engine::RequestQuit() {
    state_->quitRequested = true;
}
bool Engine::quitRequested() const {
    return state_->quitRequested;
}

// ---------------------------------------------------------------------------------------------------------
// EngineState

void EngineState::RegisterEnabled(Component* c) {
    // Components without frame callbacks take no update slot but are still queued for Start.
    if (c->frameCallbacks_) {
        c->updateSlot_ = static_cast<int>(updateList.size());
        updateList.push_back(c);
    }
    // The queued flag stops a component that is disabled and enabled again before its first frame
    // from entering twice.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue.emplace_back(c, c->life());
    }
}

void EngineState::UnregisterEnabled(Component* c) {
    if (c->updateSlot_ < 0) return;
    std::size_t slot = static_cast<std::size_t>(c->updateSlot_);
    if (slot < updateList.size() && updateList[slot] == c) {
        // The slot is blanked rather than erased, so the other components' updateSlot_ values and
        // a running Dispatch stay valid.
        updateList[slot] = nullptr;
        ++updateHoles;
    }
    c->updateSlot_ = -1;
}

// Closes holes in place and keeps the order: [A, null, B] becomes [A, B], and B's slot changes
// from 2 to 1. During a dispatch it does nothing, and the holes wait for a later call.
void EngineState::CompactUpdateList() {
    if (updateHoles == 0 || dispatchDepth > 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < updateList.size(); ++r) {
        Component* c = updateList[r];
        if (!c) continue;
        c->updateSlot_ = static_cast<int>(w);
        updateList[w++] = c;
    }
    updateList.resize(w);
    updateHoles = 0;
}

void EngineState::ProcessStartQueue() {
    while (!startQueue.empty()) {
        std::vector<std::pair<Component*, std::shared_ptr<ObjectLife>>> batch;
        // Start may enable more components. They land in the emptied queue and are started by the
        // next turn of the outer loop, within this same call.
        batch.swap(startQueue);
        for (auto& [c, life] : batch) {
            if (!life->target) continue;
            // Cleared even when the component is skipped below, so enabling it later can queue it
            // again.
            c->startQueued_ = false;
            // A component disabled before its first frame starts when it is enabled again.
            if (!c->enabledCalled_ || c->started_) continue;
            // Set before Start, so disabling and enabling the component inside Start does not
            // queue a second one.
            c->started_ = true;
            c->Start();
        }
    }
}

void EngineState::ProcessDestroys() {
    if (!delayedDestroys.empty()) {
        // Due times are compared with scaled time, so delayed destroys wait while timeScale is
        // zero. The emptied life pointer marks an entry as moved for the erase below.
        for (auto& d : delayedDestroys)
            if (d.life->target && time.scaled >= d.due) {
                destroyQueue.push_back(d.life);
                d.life.reset();
            }
        delayedDestroys.erase(
            std::remove_if(delayedDestroys.begin(), delayedDestroys.end(),
                           [](const DelayedDestroy& d) { return !d.life || !d.life->target; }),
            delayedDestroys.end());
    }
    // OnDestroy may destroy more; those go in the same frame.
    for (int round = 0; round < 64 && !destroyQueue.empty(); ++round) {
        // Each round takes the whole queue, leaving it free for new requests. After 64 rounds
        // whatever is left waits for the next frame, which keeps an endless chain from hanging
        // this one.
        std::vector<std::shared_ptr<ObjectLife>> batch;
        batch.swap(destroyQueue);
        for (auto& life : batch)
            if (life->target) DestroyNow(life->target);
    }
}

void EngineState::RunInvokes() {
    if (invokes.empty()) return;
    // Calls added while this runs lie beyond n and wait for the next run. Entries are reached by
    // index because such an addition can reallocate the vector.
    std::size_t n = invokes.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes[i].cancelled) continue;
        if (!invokes[i].life->target) {
            invokes[i].cancelled = true;
            continue;
        }
        // A call never runs in the frame that scheduled it, even with no delay.
        if (time.frame <= invokes[i].scheduledFrame || time.scaled < invokes[i].due) continue;
        Behaviour* owner = invokes[i].owner;
        std::string method = invokes[i].method;
        // Rescheduled or cancelled before the method runs. The interval is added to the due time,
        // not to the current time, so lateness does not build up: due at 2.0 with a repeat of 0.5
        // and run at 2.1, it is next due at 2.5.
        if (invokes[i].repeat > 0)
            invokes[i].due += invokes[i].repeat;
        else
            invokes[i].cancelled = true;
        if (!owner->CallMethodByName(method)) {
            Debug::LogWarning("Invoke: '" + std::string(owner->TypeName()) + "' has no method named '" +
                              method + "'");
            // Ends a repeating call too, so the warning is not logged again on every interval.
            invokes[i].cancelled = true;
        }
    }
    invokes.erase(
        std::remove_if(invokes.begin(), invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
        invokes.end());
}

void EngineState::NotifyDestroyed(Object* obj) {
    engine.ForEachModule([&](EngineModule* m) { m->OnObjectDestroyed(obj); });
}

// Takes ownership and delays the actual delete until FreeGraveyard.
void EngineState::Bury(std::unique_ptr<Object> obj) {
    graveyard.push_back(std::move(obj));
}

void EngineState::FreeGraveyard() {
    // Freeing can bury more (children of freed objects are freed with them, not buried), so loop.
    while (!graveyard.empty()) {
        std::vector<std::unique_ptr<Object>> batch;
        // Destructors run on the swapped-out batch, so anything they bury goes into the live list
        // and not the one being cleared.
        batch.swap(graveyard);
        batch.clear();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Time and Application

float Time::time() {
    const TimeState& t = State().time;
    return static_cast<float>(TicksToSeconds(t.inFixedStep ? t.fixed : t.scaled));
}
double Time::timeAsDouble() {
    return TicksToSeconds(State().time.scaled);
}
float Time::deltaTime() {
    const TimeState& t = State().time;
    return static_cast<float>(TicksToSeconds(t.inFixedStep ? t.fixedStep : t.scaledDelta));
}
float Time::unscaledTime() {
    return static_cast<float>(TicksToSeconds(State().time.unscaled));
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(TicksToSeconds(State().time.unscaledDelta));
}
float Time::realtimeSinceStartup() {
    // RunFrame advances this clock, so two reads within a frame give the same value.
    return static_cast<float>(TicksToSeconds(State().time.real));
}
float Time::fixedDeltaTime() {
    return static_cast<float>(TicksToSeconds(State().time.fixedStep));
}
void Time::setFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(seconds > 0.0f)) {
        Debug::LogWarning("Time.fixedDeltaTime must be positive; keeping the current step");
        return;
    }
    State().time.fixedStep = SecondsToTicks(seconds);
}
float Time::fixedTime() {
    return static_cast<float>(TicksToSeconds(State().time.fixed));
}
float Time::timeScale() {
    return State().time.timeScale;
}
void Time::setTimeScale(float scale) {
    // Zero is accepted and stops scaled time; NaN fails the comparison and is refused.
    if (!(scale >= 0.0f)) {
        Debug::LogWarning("Time.timeScale must be zero or more; keeping the current scale");
        return;
    }
    // Larger values are clamped, so 250 is stored as 100.
    State().time.timeScale = std::min(scale, 100.0f);
}
float Time::maximumDeltaTime() {
    return static_cast<float>(TicksToSeconds(State().time.maxDelta));
}
int64_t Time::frameCount() {
    return State().time.frame;
}
bool Time::inFixedTimeStep() {
    return State().time.inFixedStep;
}
Ticks Time::ticks() {
    return State().time.scaled;
}
Ticks Time::unscaledTicks() {
    return State().time.unscaled;
}
Ticks Time::realTicks() {
    return State().time.real;
}
Ticks Time::fixedTicks() {
    return State().time.fixed;
}

int Application::targetFrameRate() {
    return State().time.targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    State().time.targetFrameRate = fps;
}
void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}
bool Application::isPlaying() {
    // Asks for the engine directly, because State() would abort when none exists.
    return Engine::Current() != nullptr;
}
bool Application::isHeadless() {
    return State().time.headless;
}
RuntimePlatform Application::platform() {
#if defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    // Any platform other than Windows and Apple's reports as Linux.
    return RuntimePlatform::LinuxPlayer;
#endif
}
std::string Application::identifier() {
    return "com.brimful.game";
}
std::string Application::version() {
    return "0.1";
}
bool Application::isFocused() {
    return State().time.focused;
}

} // namespace engine
