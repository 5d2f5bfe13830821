#pragma once
// The running engine's state. Internal to engine/core: other folders use the public headers.
#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {

class Behaviour;

namespace detail {
// Every handle made while a tree is copied, so references into the copy can be remapped.
struct CloneContext {
    std::unordered_set<RefBase*> refs;
};
void SetCloneContext(CloneContext* ctx);
} // namespace detail

struct TimeState {
    Ticks unscaled = 0;      // unscaled game time
    Ticks unscaledDelta = 0; // this frame
    Ticks scaled = 0;
    Ticks scaledDelta = 0;
    Ticks real = 0; // real time since start (equals unscaled in Fixed mode)
    Ticks fixed = 0;
    Ticks fixedStep = 14'112'000; // 0.02 s
    Ticks maxDelta = 235'200'000; // 1/3 s
    float timeScale = 1.0f;
    int64_t frame = 0;
    bool inFixedStep = false;
    double frameDelta = 1.0 / 60.0;
    ClockMode clock = ClockMode::Fixed;
    uint64_t lastCounter = 0;
    bool headless = true;
    int targetFrameRate = -1;
    bool focused = true;
};

struct RoutineSlot {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    uint32_t generation = 0;
    int parent = -1; // slot of the routine waiting on this one
    int child = -1;  // slot this routine waits on
    bool used = false;
    bool busy = false; // on the call stack: stopping it is deferred
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineHandle Start(Behaviour* owner, Routine::Handle h, int parent);
    void Stop(RoutineHandle handle);
    void StopSlot(int slot);
    void StopAllFor(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    RoutineHandle HandleOf(int slot) const;
    // Resumes every routine waiting on one of these kinds whose wait is over.
    void RunPass(WaitKind a, WaitKind b = WaitKind::None, WaitKind c = WaitKind::None,
                 WaitKind d = WaitKind::None);
    void StopAll();
    std::size_t liveCount() const { return live_; }
    Behaviour* OwnerOf(int slot) const;
    void SetChild(int parent, int child);

private:
    void Resume(int slot);
    void Finish(int slot);
    void Release(int slot);
    void WakeParent(int parent, int child);
    bool Ready(const Routine::promise_type& p, uint64_t passSerial) const;
    std::vector<RoutineSlot> slots_;
    std::vector<int> free_;
    std::size_t live_ = 0;
};

struct InvokeEntry {
    Behaviour* owner;
    std::shared_ptr<ObjectLife> life;
    std::string method;
    Ticks due;
    Ticks repeat; // 0: once
    int64_t scheduledFrame;
    bool cancelled = false;
};

struct TaskWait {
    std::coroutine_handle<> handle;
    Async::WaitAwaiter* awaiter;
    Ticks due;
    int64_t frame;
    uint64_t serial;
};

class TaskRunner {
public:
    void Add(Async::WaitAwaiter* awaiter, std::coroutine_handle<> h);
    // Resumes the tasks waiting on this point whose wait is over or whose token was cancelled.
    void RunPass(Async::WaitPoint point);
    void DestroyAll();
    std::size_t waiting() const;

private:
    std::vector<TaskWait>& ListFor(Async::WaitPoint p);
    std::vector<TaskWait> delays_, realtime_, nextFrame_, endOfFrame_, until_, fixed_;
};

struct DelayedDestroy {
    std::shared_ptr<ObjectLife> life;
    Ticks due;
};

class EngineState {
public:
    explicit EngineState(Engine& e) : engine(e) {}
    Engine& engine;
    TimeState time;

    // Components with OnEnable delivered, in the order they were enabled.
    std::vector<Component*> updateList;
    std::size_t updateHoles = 0;
    int dispatchDepth = 0;
    std::vector<std::pair<Component*, std::shared_ptr<ObjectLife>>> startQueue;
    // Increases at every wait and every resume pass, so a pass only resumes what waited before it.
    uint64_t serial = 0;

    RoutineScheduler routines;
    std::vector<InvokeEntry> invokes;
    TaskRunner tasks;

    std::vector<std::shared_ptr<ObjectLife>> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::unique_ptr<Object>> graveyard;

    // Scenes.
    std::vector<BuildScene> buildList;
    std::unordered_map<std::string, SceneManager::Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;        // loaded scenes in load order
    std::vector<std::unique_ptr<Scene>> retiredScenes; // unloaded; kept so stale pointers stay readable
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    int nextSceneHandle = 1;
    struct SceneOp {
        AsyncOperationPtr op;
        bool load;
        std::string name;
        int buildIndex;
        LoadSceneMode mode;
        Scene* target; // unload
        int64_t requestFrame;
    };
    std::vector<SceneOp> sceneOps;
    std::vector<std::function<void(Scene*, LoadSceneMode)>> sceneLoaded;
    std::vector<std::function<void(Scene*)>> sceneUnloaded;

    // Data assets and templates.
    std::unordered_map<std::string, Assets::Factory> assetFactories;
    std::vector<std::unique_ptr<DataAsset>> assets;
    std::unordered_map<std::string, DataAsset*> assetsByName;
    std::unordered_map<std::string, Resources::TemplateBuilder> templateBuilders;
    std::unordered_map<std::string, std::unique_ptr<SceneObject>> templates;

    bool quitRequested = false;
    bool quitSent = false;

    // Lifecycle helpers used by SceneObject and Behaviour.
    void RegisterEnabled(Component* c);
    void UnregisterEnabled(Component* c);
    void CompactUpdateList();
    void ProcessStartQueue();
    void ProcessDestroys();
    void ProcessSceneOps();
    void RunInvokes();
    void NotifyDestroyed(Object* obj);
    void Bury(std::unique_ptr<Object> obj);
    void FreeGraveyard();
    Scene* BuildSceneNamed(const std::string& name, int buildIndex, LoadSceneMode mode);
    void UnloadNow(Scene* scene);
};

// The running engine's state; aborts with a clear message when no engine runs.
EngineState& State();
EngineState* StateOrNull();

// Delivers the enable/disable/awake callbacks for a component on an active object.
void ActivateComponent(Component* c);
void DeactivateComponent(Component* c);

} // namespace engine
