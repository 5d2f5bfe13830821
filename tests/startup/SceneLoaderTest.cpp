// The start-up sequence and the scene loader, frame by frame at 60 frames a second: what is raised,
// loaded and unloaded on which frame, for the first load, reloads, menu requests and the app-open check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/BoolEventChannelSO.h"
#include "foundation/FadeChannelSO.h"
#include "foundation/LoadEventChannelSO.h"
#include "foundation/VoidEventChannelSO.h"
#include "startup/GameSceneSO.h"
#include "startup/IAppOpenAdGate.h"
#include "startup/InitializationLoader.h"
#include "startup/SceneLoader.h"

using namespace engine;

namespace {

// Reports the late per-frame step, so the log shows where in a frame the loader's raises land.
class LateProbe : public Behaviour {
    ENGINE_COMPONENT(LateProbe)
public:
    std::function<void()> onLate;
    void LateUpdate() override {
        if (onLate) onLate();
    }
};

class FakeAppOpenAds : public IAppOpenAdGate {
public:
    bool answer = false;
    int asked = 0;
    std::vector<int64_t> shownOnFrames;
    bool IsCanShowAOA() override {
        ++asked;
        return answer;
    }
    void ShowAOA(bool isLoading) override {
        EXPECT_TRUE(isLoading);
        shownOnFrames.push_back(Time::frameCount());
    }
};

struct Event {
    int64_t frame;
    std::string what;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ClearRecent();
        loadGameplay = Assets::Create<LoadEventChannelSO>("LoadGameplay");
        loadMenu = Assets::Create<LoadEventChannelSO>("LoadMenu");
        fade = Assets::Create<FadeChannelSO>("Fade");
        toggle = Assets::Create<BoolEventChannelSO>("ToggleLoading");
        ready = Assets::Create<VoidEventChannelSO>("SceneReady");
        managers = Descriptor("ManagersScene", "Managers");
        common = Descriptor("CommonScene", "Common");
        level = Descriptor("LevelScene", "Level");
        menu = Descriptor("MenuScene", "Menu");
        bare = Descriptor("BareScene", "Bare");

        SceneManager::SetBuildList({{"Init"}, {"Managers"}, {"Common"}, {"Level"}, {"Menu"}, {"Bare"}});
        SceneManager::RegisterBuilder("Init", [this](Scene& s) {
            auto* init = s.CreateObject("InitializationLoader")->AddComponent<InitializationLoader>();
            init->_managersScene = managersForInit ? managersForInit : managers;
            init->_gamePlayScene = level;
            init->_loadEventChannelSO = loadGameplay;
        });
        SceneManager::RegisterBuilder("Managers", [this](Scene& s) {
            SceneObject* o = s.CreateObject("SceneLoader");
            auto* loader = o->AddComponent<SceneLoader>();
            loader->_gamecommonScene = common;
            loader->_loadGamePlay = loadGameplay;
            loader->_loadMenu = loadMenu;
            loader->_fadeChannelSO = fade;
            loader->_toggleLoadingScreen = toggle;
            loader->_onSceneReady = ready;
            o->AddComponent<LateProbe>()->onLate = [this] { Log("late"); };
        });
        for (const char* name : {"Common", "Level", "Menu", "Bare"})
            SceneManager::RegisterBuilder(
                name, [name](Scene& s) { s.CreateObject(std::string(name) + "Content"); });

        SceneManager::AddSceneLoaded([this](Scene* s, LoadSceneMode) { Log("loaded " + s->name()); });
        SceneManager::AddSceneUnloaded([this](Scene* s) { Log("unloaded " + s->name()); });
    }

    void TearDown() override { IAppOpenAdGate::Uninstall(&ads); }

    GameSceneSO* Descriptor(const char* asset, const char* scene) {
        auto* d = Assets::Create<GameSceneSO>(asset);
        d->sceneReference.setSceneName(scene);
        return d;
    }

    // Listens on the loader's channels the way the fade, the loading screen and the game would.
    void Listen() {
        fade->OnEventRaised.Add([this](bool fadeIn, float duration, Color c) {
            Log(std::string(fadeIn ? "fade in " : "fade out ") + std::to_string(duration) + " alpha " +
                std::to_string(c.a) + (c.r == 0 && c.g == 0 && c.b == 0 ? " black" : " coloured"));
        });
        toggle->OnEventRaised.Add([this](bool on) { Log(on ? "loading on" : "loading off"); });
        ready->OnEventRaised.Add([this] { Log("ready"); });
    }

    void Log(std::string what) { log.push_back({Time::frameCount(), std::move(what)}); }
    // The frame of the first event named `what` at or after `from`; -1 when none.
    int64_t FrameOf(const std::string& what, int64_t from = 0) const {
        for (const Event& e : log)
            if (e.what == what && e.frame >= from) return e.frame;
        return -1;
    }
    int Count(const std::string& what) const {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const Event& e) { return e.what == what; }));
    }
    int IndexOf(const std::string& what, int64_t frame) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].what == what && log[i].frame == frame) return static_cast<int>(i);
        return -1;
    }
    // Starts the game as the app does, and runs until scene-ready.
    int64_t StartUp(int maxFrames = 1000) {
        SceneManager::LoadScene("Init", LoadSceneMode::Single);
        engine.RunUntil([this] { return Count("ready") > 0; }, maxFrames);
        return FrameOf("ready");
    }
    SceneLoader* Loader() const { return FindObjectOfType<SceneLoader>(); }

    Engine engine;
    LoadEventChannelSO* loadGameplay = nullptr;
    LoadEventChannelSO* loadMenu = nullptr;
    FadeChannelSO* fade = nullptr;
    BoolEventChannelSO* toggle = nullptr;
    VoidEventChannelSO* ready = nullptr;
    GameSceneSO* managers = nullptr;
    GameSceneSO* common = nullptr;
    GameSceneSO* level = nullptr;
    GameSceneSO* menu = nullptr;
    GameSceneSO* bare = nullptr;
    GameSceneSO* managersForInit = nullptr;
    FakeAppOpenAds ads;
    std::vector<Event> log;
};

TEST_F(SceneLoaderTest, FirstLaunchTimeline) {
    Listen();
    const int64_t readyFrame = StartUp();
    // Frame 1 starts the first scene, which asks for the managers; their loader asks for the game-common
    // scene on frame 2; it is there on frame 3, when the first scene goes too.
    EXPECT_EQ(FrameOf("loaded Managers"), 2);
    EXPECT_EQ(FrameOf("loaded Common"), 3);
    EXPECT_EQ(FrameOf("unloaded Init"), 3);
    // The screen starts going black and the loading screen shows at once.
    const int64_t fadeFrame = FrameOf("fade in 0.500000 alpha 1.000000 black");
    EXPECT_EQ(fadeFrame, 3);
    EXPECT_EQ(FrameOf("loading on"), fadeFrame);
    // 0.5 s (30 frames) later the gameplay scene is asked for; it loads on the next frame.
    EXPECT_EQ(FrameOf("loaded Level"), fadeFrame + 30 + 1);
    // No app-open wait (the gate says no): after the end of that frame the screen uncovers, the loading
    // screen hides, the scene is made active and scene-ready is raised, after the frame's late step.
    EXPECT_EQ(readyFrame, FrameOf("loaded Level"));
    EXPECT_EQ(FrameOf("fade out 0.500000 alpha 0.000000 black"), readyFrame);
    EXPECT_EQ(FrameOf("loading off"), readyFrame);
    EXPECT_LT(IndexOf("late", readyFrame), IndexOf("ready", readyFrame));
    EXPECT_LT(IndexOf("loading off", readyFrame), IndexOf("ready", readyFrame));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");

    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(Loader()->currentlyLoadedScene(), level);
    EXPECT_TRUE(Loader()->isFirstLoad());
    EXPECT_EQ(Count("fade in 0.500000 alpha 1.000000 black"), 1);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
}

TEST_F(SceneLoaderTest, ReloadSkipsTheLoadingScreenAndTheGameCommonScene) {
    Listen();
    StartUp();
    engine.RunFrames(10);
    const int64_t request = Time::frameCount();
    loadGameplay->RaiseEvent(level, false);

    engine.RunUntil([this, request] { return FrameOf("ready", request) >= 0; }, 200);
    // The old gameplay scene goes at once, the screen covers, and the same scene comes back 0.5 s later.
    EXPECT_EQ(FrameOf("unloaded Level", request), request + 1);
    EXPECT_EQ(FrameOf("fade in 0.500000 alpha 1.000000 black", request), request);
    EXPECT_EQ(FrameOf("loaded Level", request), request + 30 + 1);
    EXPECT_EQ(FrameOf("fade out 0.500000 alpha 0.000000 black", request), request + 31);
    EXPECT_EQ(FrameOf("ready", request), request + 31);
    EXPECT_EQ(Count("loading on"), 1);
    EXPECT_EQ(Count("loading off"), 1);
    EXPECT_EQ(Count("loaded Common"), 1);
    EXPECT_EQ(Count("loaded Level"), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
}

TEST_F(SceneLoaderTest, AnAppOpenAdIsAskedForOnceAfterSixSecondsOfGameTime) {
    Listen();
    ads.answer = true;
    IAppOpenAdGate::Install(&ads);
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    engine.RunUntil([this] { return Count("loaded Level") > 0; }, 100);
    const int64_t loaded = FrameOf("loaded Level");
    EXPECT_EQ(ads.asked, 1);

    // A time scale of 0 holds the wait; 6 s of game time is 360 frames.
    engine.RunFrames(100);
    Time::setTimeScale(0.0f);
    engine.RunFrames(60);
    Time::setTimeScale(1.0f);
    engine.RunUntil([this] { return Count("ready") > 0; }, 1000);
    EXPECT_EQ(FrameOf("ready"), loaded + 360 + 60);
    ASSERT_EQ(ads.shownOnFrames.size(), 1u);
    EXPECT_EQ(ads.shownOnFrames[0], FrameOf("ready"));
    EXPECT_EQ(FrameOf("loading off"), FrameOf("ready"));

    // Later loads never ask again.
    const int64_t request = Time::frameCount();
    loadGameplay->RaiseEvent(level, false);
    engine.RunUntil([this, request] { return FrameOf("ready", request + 1) >= 0; }, 200);
    EXPECT_EQ(FrameOf("ready", request + 1), request + 31);
    EXPECT_EQ(ads.asked, 1);
    EXPECT_EQ(ads.shownOnFrames.size(), 1u);
}

TEST_F(SceneLoaderTest, AGateThatSaysNoCostsNoWaitAndIsAskedOnce) {
    Listen();
    IAppOpenAdGate::Install(&ads);
    const int64_t readyFrame = StartUp();
    EXPECT_EQ(readyFrame, FrameOf("loaded Level"));
    EXPECT_EQ(ads.asked, 1);
    EXPECT_TRUE(ads.shownOnFrames.empty());
}

TEST_F(SceneLoaderTest, AMenuRequestUnloadsTheGameCommonSceneAndTheNextGameRequestLoadsItFirst) {
    Listen();
    StartUp();
    engine.RunFrames(5);
    loadMenu->RaiseEvent(menu, false);
    engine.RunUntil([this] { return Count("ready") == 2; }, 200);
    EXPECT_EQ(SceneManager::GetSceneByName("Common"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");

    const int64_t request = Time::frameCount();
    loadGameplay->RaiseEvent(level, false);
    engine.RunUntil([this] { return Count("ready") == 3; }, 200);
    EXPECT_EQ(FrameOf("loaded Common", request), request + 1);
    EXPECT_EQ(FrameOf("unloaded Menu", request), request + 2);
    EXPECT_EQ(FrameOf("loaded Level", request), request + 1 + 30 + 1);
    EXPECT_EQ(Count("loaded Common"), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
}

TEST_F(SceneLoaderTest, ChannelsWithoutListenersDoNotStopTheSequence) {
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    engine.RunFrames(34);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(Loader()->currentlyLoadedScene(), level);
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, ""));
}

TEST_F(SceneLoaderTest, ARequestNobodyHearsIsLoggedAndTheFirstSceneStillGoes) {
    managersForInit = bare; // a managers scene without a scene loader
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    engine.RunFrames(60);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, LoadEventChannelSO::NobodyListeningWarning), 1u);
    EXPECT_EQ(SceneManager::GetSceneByName("Init"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Bare"), nullptr);
    EXPECT_EQ(FrameOf("loaded Common"), -1);
    EXPECT_EQ(FrameOf("loaded Level"), -1);
}

TEST_F(SceneLoaderTest, TheFirstSceneSetsSixtyFramesASecond) {
    SceneManager::LoadScene("Init", LoadSceneMode::Single);
    engine.Step();
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

} // namespace
