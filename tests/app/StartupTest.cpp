// The real game's start-up, frame by frame at 60 frames a second: its scenes, channels, fade and
// loading screen as the game wires them, the gameplay reload, and the save on quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../startup/SaveFolderFixture.h"
#include "FreshInstall.h"
#include "GameContent.h"
#include "GameScenes.h"
#include "audio/AudioManager.h"
#include "audio/SoundEmitter.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "foundation/BoolEventChannelSO.h"
#include "foundation/FadeChannelSO.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/CocktailConfig.h"
#include "gameplay/StrawsConfig.h"
#include "startup/DataManager.h"
#include "startup/FadeManager.h"
#include "startup/GamePlayManager.h"
#include "startup/LoadingScreenManager.h"

using namespace engine;

namespace {

struct Event {
    int64_t frame;
    std::string what;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartAsAFreshInstall();
        Debug::ClearRecent();
        app::RegisterGameContent();
        auto* fade = Assets::Get<FadeChannelSO>("FadeChannel");
        auto* toggle = Assets::Get<BoolEventChannelSO>("ToggleLoadingScreenChannel");
        auto* ready = Assets::Get<VoidEventChannelSO>("SceneReadyChannel");
        ASSERT_TRUE(fade && toggle && ready);
        fade->OnEventRaised.Add([this](bool in, float, Color) { Log(in ? "cover" : "uncover"); });
        toggle->OnEventRaised.Add([this](bool on) { Log(on ? "loading on" : "loading off"); });
        ready->OnEventRaised.Add([this] { Log("ready"); });
        SceneManager::AddSceneLoaded([this](Scene* s, LoadSceneMode) { Log("loaded " + s->name()); });
        SceneManager::AddSceneUnloaded([this](Scene* s) { Log("unloaded " + s->name()); });
    }

    void Log(std::string what) { log.push_back({Time::frameCount(), std::move(what)}); }
    int64_t FrameOf(const std::string& what, int64_t from = 0) const {
        for (const Event& e : log)
            if (e.what == what && e.frame >= from) return e.frame;
        return -1;
    }
    int Count(const std::string& what) const {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const Event& e) { return e.what == what; }));
    }
    // The app's own start: the first scene of the build, alone.
    void Launch() { ASSERT_NE(SceneManager::LoadScene(app::FirstScene(), LoadSceneMode::Single), nullptr); }
    float FadeAlpha() const {
        FadeManager* fade = FindObjectOfType<FadeManager>();
        return fade && fade->_imageComponent ? fade->_imageComponent->color.a : -1.0f;
    }
    SceneObject* LoadingInterface() const {
        LoadingScreenManager* screen = FindObjectOfType<LoadingScreenManager>();
        return screen ? screen->loadingInterface.get() : nullptr;
    }

    SaveFolder folder;
    Engine engine;
    std::vector<Event> log;
};

TEST_F(StartupTest, TheGameReachesSceneReadyBehindTheFadeAndTheLoadingScreen) {
    EXPECT_EQ(app::FirstScene(), app::InitialisationSceneName);
    // The services object exists before the first scene loads, and stays.
    SceneObject* services = SceneObject::Find("Services(Clone)");
    ASSERT_NE(services, nullptr);
    EXPECT_TRUE(services->persistent());

    Launch();
    engine.RunFrames(20);
    // Covering, with the loading screen up.
    ASSERT_NE(LoadingInterface(), nullptr);
    EXPECT_TRUE(LoadingInterface()->activeInHierarchy());
    EXPECT_GT(FadeAlpha(), 0.0f);

    engine.RunUntil([this] { return Count("ready") > 0; }, 600);
    EXPECT_EQ(FrameOf("loaded PersistentManagers"), 2);
    EXPECT_EQ(FrameOf("loaded GameCommon"), 3);
    EXPECT_EQ(FrameOf("unloaded Initialisation"), 3);
    EXPECT_EQ(FrameOf("cover"), 3);
    EXPECT_EQ(FrameOf("loading on"), 3);
    EXPECT_EQ(FrameOf("loaded Gameplay"), 34);
    // The app-open gate is open by default, so the first load waits its 6 s (360 frames) for an app-open
    // ad before uncovering, on the first launch too (which then shows none).
    EXPECT_EQ(FrameOf("uncover"), 34 + 360);
    EXPECT_EQ(FrameOf("loading off"), 34 + 360);
    EXPECT_EQ(FrameOf("ready"), 34 + 360);
    EXPECT_EQ(FadeAlpha(), 1.0f); // fully black when the uncovering starts
    EXPECT_FALSE(LoadingInterface()->activeInHierarchy());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), app::GameplaySceneName);

    // Scene-ready put the game in its lobby; the gameplay scene's tables are there.
    ASSERT_NE(GamePlayManager::I(), nullptr);
    EXPECT_EQ(GamePlayManager::I()->StateGame, TypeStateGame::Lobby);
    ASSERT_NE(CocktailConfig::I(), nullptr);
    EXPECT_FALSE(CocktailConfig::I()->CocktailInfos().empty());
    ASSERT_NE(StrawsConfig::I(), nullptr);
    EXPECT_EQ(StrawsConfig::I()->GetAll().size(), 28u);

    engine.RunFrames(30);
    EXPECT_EQ(FadeAlpha(), 0.0f);
    // The first run wrote the default save.
    EXPECT_EQ(folder.Slurp("save.mygame"), SaveData{}.ToJson());
    // Nothing of the start-up's own wiring, assets or save went wrong on the way.
    for (const char* about : {"Asset file", "assets/startup", "assets/gameplay", "sprites/ui", "Scene '",
                              "scene", "SceneLoader", "InitializationLoader", "DataManager", "save"})
        EXPECT_FALSE(Debug::Contains(LogLevel::Error, about)) << about;
}

// What a player sees: the loading screen over everything while the gameplay scene loads, black while
// the loading screen goes, then the gameplay scene coming out of the black.
TEST_F(StartupTest, TheLoadingScreenShowsThenTheGameplaySceneComesOutOfTheBlack) {
    Renderer& renderer = engine.Module<Renderer>();
    ASSERT_TRUE(renderer.Init(nullptr, 540, 960));
    PixelImage screen;
    auto pixel = [&](int x, int y) {
        EXPECT_TRUE(renderer.ReadScreen(screen));
        return screen.empty() ? Color32{} : screen.at(x, y);
    };
    Launch();
    engine.RunFrames(20);
    // The backdrop's light top, not the black of the fade under it, and the title's dark letters.
    Color32 top = pixel(270, 10);
    EXPECT_GT(top.r, 230);
    EXPECT_GT(top.g, 190);
    int ink = 0;
    for (int y = 530; y < 610; ++y)
        for (int x = 120; x < 420; ++x)
            ink += screen.at(x, y).r < 140 ? 1 : 0;
    EXPECT_GT(ink, 1000);

    engine.RunUntil([this] { return Count("ready") > 0; }, 600);
    engine.Step();
    Color32 dark = pixel(270, 480);
    EXPECT_LT(dark.r, 40);
    EXPECT_LT(dark.g, 40);

    // Then the home screen comes out of the black.
    engine.RunFrames(40);
    Color32 scene = pixel(270, 480);
    EXPECT_GT(scene.r + scene.g + scene.b, 3 * 120);
}

TEST_F(StartupTest, AGameplayReloadKeepsTheGameCommonSceneAndShowsNoLoadingScreen) {
    Launch();
    engine.RunUntil([this] { return Count("ready") > 0; }, 600);
    engine.RunFrames(60);
    GamePlayManager::I()->StateGame = TypeStateGame::Playing;
    const int64_t request = Time::frameCount();
    GamePlayManager::I()->ReloadGame();
    engine.RunUntil([this] { return Count("ready") > 1; }, 600);

    EXPECT_EQ(FrameOf("unloaded Gameplay", request), request + 1);
    EXPECT_EQ(FrameOf("cover", request), request);
    EXPECT_EQ(FrameOf("loaded Gameplay", request), request + 31);
    EXPECT_EQ(FrameOf("ready", request), request + 31);
    EXPECT_EQ(Count("loading on"), 1);
    EXPECT_EQ(Count("loaded GameCommon"), 1);
    EXPECT_EQ(Count("loaded PersistentManagers"), 1);
    EXPECT_EQ(GamePlayManager::I()->StateGame, TypeStateGame::Lobby);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), app::GameplaySceneName);
}

TEST_F(StartupTest, QuittingSavesTheRecordAndTheNextLaunchReadsIt) {
    Launch();
    engine.RunUntil([this] { return Count("ready") > 0; }, 600);
    GamePlayManager::I()->setCOIN(250);
    GamePlayManager::I()->setLEVEL(3);
    engine.SendApplicationQuit();
    auto saved = SaveData::FromJson(folder.Slurp("save.mygame"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Coin, 250);
    EXPECT_EQ(saved->Level, 3);
    EXPECT_EQ(SaveData::FromJson(folder.Slurp("save.mygame.bak")), SaveData{});
}

// The small scene behaviours can be copied onto an object that has one: the game describes their fields.
TEST_F(StartupTest, TheGameDescribesTheFieldsOfTheBehavioursItsScenesAttach) {
    for (const char* name : {"AddRandomForceAtStart", "Button3D", "DelaySetActiveInStart", "DestroyByTime",
                             "FollowTransformY", "FrameByFrameSprite", "HideByTime", "HideByTouchScreen",
                             "SetActiveRandomInStart", "StaticBatchingInStart"}) {
        const TypeDescription* d = TypeDescription::Find(name);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_FALSE(d->declaredFields().empty()) << name;
    }
}

} // namespace

namespace {
class GameMusicTest : public StartupTest {};
} // namespace

TEST_F(GameMusicTest, TheMusicStartsAtSceneReadyInTheRealGame) {
    Launch();
    engine.RunFrames(10);
    AudioManager* audio = FindObjectOfType<AudioManager>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->musicSoundEmitter(), nullptr); // nothing plays before scene-ready
    engine.RunUntil([this] { return Count("ready") > 0; }, 600);
    engine.RunFrames(2);
    SoundEmitter* music = audio->musicSoundEmitter();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_NE(music->GetClip(), nullptr);
    EXPECT_EQ(music->GetClip()->name(), "music");
}
