#pragma once
// The frame loop. One engine runs at a time; tests make one per case and step it with a fixed delta.
//
// One frame, in order:
//   1. poll input (modules)
//   2. start pending components
//   3. fixed steps while due: FixedUpdate, the physics step and its callbacks (modules), then routines
//      and tasks waiting for the physics step
//   4. Update, then routines (next frame, seconds, until), delayed calls, async tasks, tweens (modules),
//      then scene loads and unloads that are due
//   5. LateUpdate
//   6. rendering (modules)
//   7. routines and tasks waiting for the end of the frame
//   8. deferred destroys
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

class Component;
class Object;
class Scene;
class SceneObject;
class EngineState;

// A part of the platform layer that joins the frame loop (physics, input, tweens, audio, rendering).
// Made on first use by Engine::Module<T>(); destroyed with the engine in reverse order of creation.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Lower runs first within a phase.
    virtual int order() const { return 0; }
    virtual void OnPollInput() {}
    // One fixed step (after the FixedUpdate callbacks of that step).
    virtual void OnPhysicsStep() {}
    // Step 4, after routines, delayed calls and async tasks.
    virtual void OnLateUpdateTick() {}
    virtual void OnRender() {}
    // After the frame's deferred destroys.
    virtual void OnFrameEnd() {}
    // A scene object or component is being destroyed (handles already read none).
    virtual void OnObjectDestroyed(Object* /*obj*/) {}
    virtual void OnApplicationQuit() {}
};

enum class ClockMode {
    Fixed,   // every frame advances by the fixed frame delta (headless, tests, benchmarks)
    RealTime // frames advance by the wall clock (windowed)
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (null when none).
    static Engine* Current();

    // Runs one frame. In Fixed mode the frame lasts frameDelta(); in RealTime mode it lasts the wall-clock
    // time since the previous frame (capped at maximumDeltaTime).
    void Step();
    // Runs one frame of exactly `seconds` (unscaled), whatever the clock mode.
    void StepSeconds(double seconds);
    void RunFrames(int frames);
    // Runs frames until the predicate holds or `maxFrames` have run; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000);

    void setClockMode(ClockMode mode);
    ClockMode clockMode() const;
    void setFrameDelta(double seconds);
    double frameDelta() const;
    void setHeadless(bool headless);
    bool headless() const;

    // Application events to every live component of active objects (the host maps window events here).
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Sends quit to every component and module once, then reports quitRequested().
    void SendApplicationQuit();
    void RequestQuit();
    bool quitRequested() const;

    template <class M> M& Module() {
        auto it = modules_.find(std::type_index(typeid(M)));
        if (it != modules_.end()) return static_cast<M&>(*it->second);
        auto m = std::make_unique<M>();
        M& ref = *m;
        AddModule(std::type_index(typeid(M)), std::move(m));
        return ref;
    }
    template <class M> M* FindModule() const {
        auto it = modules_.find(std::type_index(typeid(M)));
        return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
    }

    EngineState& state() { return *state_; }

private:
    void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
    void RunFrame(Ticks unscaledDelta, Ticks realDelta);
    template <class F> void ForEachModule(F&& f);
    void SortModules();
    bool moduleOrderDirty_ = false;
    std::unique_ptr<EngineState> state_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> moduleOrder_;
    std::vector<std::type_index> creationOrder_;
    friend class EngineState;
};

} // namespace engine
