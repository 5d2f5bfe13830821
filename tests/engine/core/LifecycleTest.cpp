// The frame order, the lifecycle callbacks and the destruction rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Steps an engine by hand and checks the order and number of lifecycle callbacks while objects are
// enabled, deactivated, spawned and destroyed. Tracer and the loops of PhaseProbe append to this
// shared trace, so an order can be compared as a list of texts; the other components keep counters
// or a log of their own. The trace is global, so the fixture empties it before each test, and some
// tests empty it again to drop what their setup recorded.
std::vector<std::string> g_trace;

class Tracer : public Behaviour {
    ENGINE_COMPONENT(Tracer)
public:
    // Read when a callback runs. On an active object Awake and OnEnable run inside AddComponent,
    // so they are recorded as "T" before a test can set another id.
    std::string id = "T";
    void Awake() override { g_trace.push_back(id + ".Awake"); }
    void OnEnable() override { g_trace.push_back(id + ".OnEnable"); }
    void Start() override { g_trace.push_back(id + ".Start"); }
    void FixedUpdate() override { g_trace.push_back(id + ".FixedUpdate"); }
    void Update() override { g_trace.push_back(id + ".Update"); }
    void LateUpdate() override { g_trace.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(id + ".OnDestroy"); }
};

class PhaseProbe : public Behaviour {
    ENGINE_COMPONENT(PhaseProbe)
public:
    // Starts one endless loop for each kind of wait. Each loop waits first and records afterwards,
    // so a line marks a resumption, not the launch. Started in frame 1, the two NextFrame loops
    // first record in frame 2, while the fixed step and end-of-frame loops already record in frame
    // 1.
    void Start() override {
        StartCoroutine(NextFrames());
        StartCoroutine(EndOfFrames());
        StartCoroutine(FixedSteps());
        Tasks().Forget();
    }
    Routine NextFrames() {
        for (;;) {
            co_await Wait::NextFrame();
            g_trace.push_back("routine.NextFrame");
        }
    }
    Routine EndOfFrames() {
        for (;;) {
            co_await Wait::EndOfFrame();
            g_trace.push_back("routine.EndOfFrame");
        }
    }
    Routine FixedSteps() {
        for (;;) {
            co_await Wait::FixedUpdate();
            g_trace.push_back("routine.FixedStep");
        }
    }
    Task Tasks() {
        for (;;) {
            co_await Async::NextFrame();
            g_trace.push_back("task.NextFrame");
        }
    }
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    Engine engine;
};

} // namespace

TEST_F(FrameOrderTest, TwoFramesFollowTheDesignOrder) {
    // 1/50 s frames with the 0.02 s fixed step: exactly one physics step per frame.
    engine.setFrameDelta(0.02);
    auto* obj = SceneObject::Create("probe");
    obj->AddComponent<Tracer>();
    obj->AddComponent<PhaseProbe>();
    // Both callbacks run before any Step. PhaseProbe adds nothing yet, as its loops begin in
    // Start.
    std::vector<std::string> expected = {"T.Awake", "T.OnEnable"};
    EXPECT_EQ(g_trace, expected);
    g_trace.clear();

    engine.Step();
    engine.Step();
    // The waits for the next frame resume between Update and LateUpdate, the coroutine ahead of
    // the task.
    std::vector<std::string> twoFrames = {
        // frame 1: starts, then the fixed step and what waited for it, then Update and the tails
        "T.Start", "T.FixedUpdate", "routine.FixedStep", "T.Update", "T.LateUpdate", "routine.EndOfFrame",
        // frame 2
        "T.FixedUpdate", "routine.FixedStep", "T.Update", "routine.NextFrame", "task.NextFrame",
        "T.LateUpdate", "routine.EndOfFrame"};
    EXPECT_EQ(g_trace, twoFrames);
}

TEST_F(FrameOrderTest, StartWaitsForEnableAndRunsOnce) {
    auto* obj = SceneObject::Create("a");
    auto* t = obj->AddComponent<Tracer>();
    // Awake and OnEnable have already run, but Start is still pending, and it stays so while the
    // component is disabled.
    t->setEnabled(false);
    engine.Step();
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "T.Start"), 0);
    t->setEnabled(true);
    engine.Step();
    // Off and on again between two frames repeats OnEnable but not Start.
    t->setEnabled(false);
    t->setEnabled(true);
    engine.Step();
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "T.Start"), 1);
    // One from AddComponent, one from the first setEnabled(true) and one from the toggle.
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "T.OnEnable"), 3);
}

TEST_F(FrameOrderTest, InactiveObjectsSleepUntilActivated) {
    auto* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    // The child itself is active and sleeps because of its parent. Even Awake is held back, so the
    // trace is still empty after a whole frame.
    auto* child = SceneObject::Create("child", parent);
    auto* t = child->AddComponent<Tracer>();
    engine.Step();
    EXPECT_TRUE(g_trace.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // Waking the child needs no Step: Awake and OnEnable run inside this call.
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"T.Awake", "T.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_trace.back(), "T.OnDisable");
    // Deactivating does not undo Awake.
    EXPECT_TRUE(t->awoken());
}

namespace {
// Reactivates its own object from inside OnDisable.
class Stubborn : public Behaviour {
    ENGINE_COMPONENT(Stubborn)
public:
    int enables = 0, disables = 0;
    bool reactivate = true;
    void OnEnable() override { ++enables; }
    void OnDisable() override {
        ++disables;
        if (reactivate) {
            // Cleared before the nested call, so another OnDisable does not ask again.
            reactivate = false;
            gameObject()->SetActive(true);
        }
    }
};
class SelfDestroyer : public Behaviour {
    ENGINE_COMPONENT(SelfDestroyer)
public:
    bool immediate = false;
    int updates = 0;
    void Update() override {
        ++updates;
        // Either call is the last thing Update does, so no member is touched once the object may
        // be gone.
        if (immediate)
            DestroyImmediate(gameObject());
        else
            Destroy(gameObject());
    }
};
} // namespace

TEST_F(FrameOrderTest, ActivatingInsideDisableEndsActiveAndLogs) {
    auto* obj = SceneObject::Create("stubborn");
    auto* a = obj->AddComponent<Stubborn>();
    auto* b = obj->AddComponent<Stubborn>();
    // Just one of the two components fights the deactivation; the other shows what happens to a
    // bystander.
    b->reactivate = false;
    obj->SetActive(false);
    // The latest request wins: the object is active and every component enabled.
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_TRUE(obj->activeInHierarchy());
    // The difference is 1 for a component that ends enabled, whether it was never disabled (1 - 0)
    // or was disabled and enabled again (2 - 1).
    EXPECT_EQ(a->enables - a->disables, 1);
    EXPECT_EQ(b->enables - b->disables, 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "while it is being deactivated"));
}

TEST_F(FrameOrderTest, DeferredDestroyReadsAliveUntilTheFrameEnds) {
    auto* obj = SceneObject::Create("victim");
    auto* t = obj->AddComponent<Tracer>();
    // A Ref turns false once its target is destroyed. The raw pointers do not, so they are left
    // alone after the Step.
    Ref<SceneObject> handle(obj);
    Ref<Tracer> th(t);
    Object::Destroy(obj);
    EXPECT_TRUE(handle); // still there until the end of the frame
    engine.Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(th);
    EXPECT_EQ(SceneObject::Find("victim"), nullptr);
    EXPECT_EQ(g_trace.back(), "T.OnDestroy");
}

TEST_F(FrameOrderTest, DestroyInsideOwnCallbackIsSafe) {
    for (bool immediate : {false, true}) {
        auto* obj = SceneObject::Create("self");
        auto* d = obj->AddComponent<SelfDestroyer>();
        d->immediate = immediate;
        Ref<SelfDestroyer> h(d);
        engine.Step();
        // Runs one more frame with the object gone, to show that nothing still calls into it.
        engine.Step();
        EXPECT_FALSE(h) << "immediate=" << immediate;
    }
}

TEST_F(FrameOrderTest, DestroyWithDelayUsesScaledTime) {
    auto* obj = SceneObject::Create("later");
    Ref<SceneObject> h(obj);
    // The expected life is thirty frames, which is 0.5 s at 1/60 s each: alive after 29, gone
    // after the next.
    Object::Destroy(obj, 0.5f);
    engine.RunFrames(29);
    EXPECT_TRUE(h);
    engine.Step();
    EXPECT_FALSE(h);
}

TEST_F(FrameOrderTest, DestroyImmediateRunsCallbacksAndClearsHandlesAtOnce) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", parent);
    auto* pt = parent->AddComponent<Tracer>();
    pt->id = "P";
    auto* ct = child->AddComponent<Tracer>();
    ct->id = "C";
    // Drops the Awake and OnEnable lines, which were recorded before the ids were set.
    g_trace.clear();
    Ref<Tracer> ch(ct);
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(ch);
    // The whole subtree is disabled before the first OnDestroy, with the parent ahead of the child
    // in both rounds, and no Step is needed.
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    engine.Step(); // nothing left to run
}

TEST_F(FrameOrderTest, TransformCannotBeDestroyed) {
    auto* obj = SceneObject::Create("o");
    Object::Destroy(obj->transform());
    // A full frame passes, so a deferred destruction would have been carried out by now.
    engine.Step();
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Cannot destroy the Transform"));
    EXPECT_FALSE(obj->destroyed());
}

TEST_F(FrameOrderTest, ApplicationEventsReachActiveComponents) {
    struct Listener : Behaviour {
        ENGINE_COMPONENT(Listener)
    public:
        // The callbacks write through this pointer without a check, so it must be set before an
        // event is sent.
        std::vector<std::string>* log = nullptr;
        void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { log->push_back("quit"); }
    };
    std::vector<std::string> log;
    auto* a = SceneObject::Create("a")->AddComponent<Listener>();
    a->log = &log;
    auto* hidden = SceneObject::Create("hidden");
    // The hidden listener writes to the same log, so an event that reached it would show up as a
    // doubled entry.
    hidden->AddComponent<Listener>()->log = &log;
    hidden->SetActive(false);
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(false);
    engine.SendApplicationQuit();
    engine.SendApplicationQuit(); // once only
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur", "quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

namespace {
// Spawns a new object with a tracer during Update, and destroys a sibling component right away.
class Spawner : public Behaviour {
    ENGINE_COMPONENT(Spawner)
public:
    Behaviour* victim = nullptr;
    bool spawned = false;
    void Update() override {
        if (victim) {
            DestroyImmediate(victim);
            // The raw pointer is dropped at once, so the next Update does not destroy the same
            // component again.
            victim = nullptr;
        }
        if (!spawned) {
            spawned = true;
            auto* t = SceneObject::Create("spawned")->AddComponent<Tracer>();
            t->id = "S";
        }
    }
};
} // namespace

TEST_F(FrameOrderTest, AddingAndDestroyingDuringUpdateIsSafe) {
    auto* obj = SceneObject::Create("host");
    auto* spawner = obj->AddComponent<Spawner>();
    auto* later = SceneObject::Create("later")->AddComponent<Tracer>();
    later->id = "L";
    // The host was created before the victim, so the spawner updates first and destroys a tracer
    // whose turn in this pass is still to come.
    spawner->victim = later;
    engine.Step();
    // The tracer destroyed in the same pass never updates; the new one starts on the next frame.
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "L.Update"), 0);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "S.Update"), 0);
    engine.Step();
    auto s = std::find(g_trace.begin(), g_trace.end(), "S.Start");
    ASSERT_NE(s, g_trace.end());
    // The search begins at S.Start, so the update has to come after it.
    EXPECT_NE(std::find(s, g_trace.end(), "S.Update"), g_trace.end());
}

namespace {
struct LateModule : EngineModule {
    int ticks = 0;
    int order() const override { return -10; } // sorted first once the frame starts
    void OnLateUpdateTick() override { ++ticks; }
};
struct SpawningModule : EngineModule {
    int ticks = 0;
    void OnLateUpdateTick() override {
        ++ticks;
        // The first tick creates the module; later ticks get the same one back.
        Engine::Current()->Module<LateModule>(); // made while the module list is being walked
    }
};
} // namespace

TEST_F(FrameOrderTest, AModuleMadeInsideAModuleCallbackJoinsSafely) {
    auto& spawner = engine.Module<SpawningModule>();
    engine.Step();
    auto* late = engine.FindModule<LateModule>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->ticks, 1); // joined the walk it was made in
    engine.Step();
    // LateModule now sorts ahead of the spawner, yet it gets one tick per frame; a doubled tick
    // would give 3.
    EXPECT_EQ(late->ticks, 2);
    EXPECT_EQ(spawner.ticks, 2);
}
