// The game state: its transitions and what each raises, the coin and level counters of the save record,
// and the gameplay reload request.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "foundation/LoadEventChannelSO.h"
#include "foundation/VoidEventChannelSO.h"
#include "startup/DataManager.h"
#include "startup/GamePlayManager.h"
#include "startup/GameSceneSO.h"
#include "startup/SaveSystem.h"

using namespace engine;

namespace {

// Each test gets a scene with a DataManager and a GamePlayManager wired to real channels, and a
// listener on each void channel that counts its raises by name. Tests drive the manager through
// its methods or the GameReady channel, then check StateGame, the counts in `raised` and the save
// record.
class GamePlayManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ClearRecent();
        for (const char* name :
             {"GameReady", "GameInit", "GameActive", "GameWin", "GameLose", "GameRevive", "ChangeCoin"}) {
            auto* channel = Assets::Create<VoidEventChannelSO>(name);
            // `name` is captured by value: it points at a string literal, so the pointer stays
            // good after the loop variable is gone. The same name keys the asset, the channel map
            // and the count.
            channel->OnEventRaised.Add([this, name] { ++raised[name]; });
            channels[name] = channel;
        }
        load = Assets::Create<LoadEventChannelSO>("LoadGameplay");
        gameplay = Assets::Create<GameSceneSO>("GameplayScene");
        gameplay->sceneReference.setSceneName("Gameplay");
        auto* saves = Assets::Create<SaveSystem>("SaveSystem");

        SceneManager::SetBuildList({{"Common"}});
        // Runs inside LoadScene, so it must be registered first. `saves` is copied because it is a
        // local of SetUp. The manager's fields are filled only after AddComponent returns, so its
        // listening on GameReady has to begin later than that.
        SceneManager::RegisterBuilder("Common", [this, saves](Scene& s) {
            s.CreateObject("DataManager")->AddComponent<DataManager>()->_saveSystem = saves;
            game = s.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
            game->_onLoadGamePlay = load;
            game->_gameplaySceneSO = gameplay;
            game->_onGameReady = channels["GameReady"];
            game->_onGameInit = channels["GameInit"];
            game->_onGameActive = channels["GameActive"];
            game->_onGameWin = channels["GameWin"];
            game->_onGameLose = channels["GameLose"];
            game->_onGameRevive = channels["GameRevive"];
            game->_onChangeCoin = channels["ChangeCoin"];
        });
        SceneManager::LoadScene("Common");
        // Drops whatever loading the scene raised, so each test counts from zero.
        raised.clear();
    }

    // A reference to the live record, so a write here is what the manager reads next, and the
    // reverse.
    SaveData& Record() { return DataManager::I()->saveData(); }

    // Declared before `engine`, so it is built first and destroyed last: the temporary folder is
    // still in place while the engine shuts down.
    SaveFolder folder;
    Engine engine;
    std::map<std::string, VoidEventChannelSO*> channels;
    std::map<std::string, int> raised;
    LoadEventChannelSO* load = nullptr;
    GameSceneSO* gameplay = nullptr;
    // Null until the "Common" builder has run.
    GamePlayManager* game = nullptr;
};

TEST_F(GamePlayManagerTest, TransitionsFromEveryState) {
    enum class Event { GameReady, StartGame, Revive, GameWin, GameOver };
    struct Case {
        Event event;
        const char* name;
        const char* channel; // raised by the event when the state changes
    };
    const std::vector<Case> events = {
        {Event::GameReady, "game ready", "GameInit"}, {Event::StartGame, "start", "GameActive"},
        {Event::Revive, "revive", "GameRevive"},      {Event::GameWin, "win", "GameWin"},
        {Event::GameOver, "over", "GameLose"},
    };
    const std::vector<TypeStateGame> states = {TypeStateGame::None,    TypeStateGame::Lobby,
                                               TypeStateGame::Playing, TypeStateGame::GameOver,
                                               TypeStateGame::GameWin, TypeStateGame::Pause};
    // Tries all 30 pairs of six starting states and five events.
    for (TypeStateGame from : states) {
        for (const Case& c : events) {
            SCOPED_TRACE(std::string(c.name) + " from state " + std::to_string(static_cast<int>(from)));
            // The state is set directly, not reached through play, so no pair depends on the one
            // before it. Level restarts at 4 for the same reason, and the counts are cleared last.
            game->StateGame = from;
            Record().Level = 4;
            raised.clear();
            switch (c.event) {
            case Event::GameReady:
                // The manager reacts to this channel as a listener, so the test raises it instead
                // of calling a method.
                channels["GameReady"]->RaiseEvent();
                break;
            case Event::StartGame:
                game->StartGame();
                break;
            case Event::Revive:
                game->Revive();
                break;
            case Event::GameWin:
                game->GameWin();
                break;
            case Event::GameOver:
                game->GameOver();
                break;
            }
            // Win and over count only while playing; the other three take effect from any state. A
            // win from Pause must leave Pause, raise nothing and keep level 4, while a win from
            // Playing gives GameWin, one raise and level 5.
            const bool onlyWhilePlaying = c.event == Event::GameWin || c.event == Event::GameOver;
            const bool changes = !onlyWhilePlaying || from == TypeStateGame::Playing;
            TypeStateGame expected = from;
            if (changes) {
                switch (c.event) {
                case Event::GameReady:
                    expected = TypeStateGame::Lobby;
                    break;
                case Event::StartGame:
                case Event::Revive:
                    expected = TypeStateGame::Playing;
                    break;
                case Event::GameWin:
                    expected = TypeStateGame::GameWin;
                    break;
                case Event::GameOver:
                    expected = TypeStateGame::GameOver;
                    break;
                }
            }
            EXPECT_EQ(game->StateGame, expected);
            // The test itself raises GameReady and the listener counts it, so it is left out;
            // otherwise a game ready event would total 2, not 1.
            int total = 0;
            for (const auto& [name, count] : raised)
                if (name != "GameReady") total += count;
            EXPECT_EQ(total, changes ? 1 : 0);
            // With the total above, this shows that the one raise was on the right channel and no
            // other channel was raised beside it.
            EXPECT_EQ(raised[c.channel], changes ? 1 : 0);
            EXPECT_EQ(Record().Level, c.event == Event::GameWin && changes ? 5 : 4);
        }
    }
}

TEST_F(GamePlayManagerTest, ReviveIsAllowedAgainOnEveryLobby) {
    EXPECT_EQ(game->StateGame, TypeStateGame::None);
    EXPECT_FALSE(game->IscanRevive());
    channels["GameReady"]->RaiseEvent();
    EXPECT_TRUE(game->IscanRevive());
    // Using the revive takes the permission away until the next game ready gives it back.
    game->Revive();
    EXPECT_FALSE(game->IscanRevive());
    channels["GameReady"]->RaiseEvent();
    EXPECT_TRUE(game->IscanRevive());
    // Disabled, it no longer hears game ready.
    game->setEnabled(false);
    // Playing is chosen because a game ready that was still heard would turn it into Lobby.
    game->StateGame = TypeStateGame::Playing;
    channels["GameReady"]->RaiseEvent();
    EXPECT_EQ(game->StateGame, TypeStateGame::Playing);
}

TEST_F(GamePlayManagerTest, CoinsAndLevelLiveInTheSaveRecord) {
    Record().Coin = 70;
    Record().Level = 3;
    // Written through the record and read through the manager, so a separate copy kept by the
    // manager would show up here.
    EXPECT_EQ(game->COIN(), 70);
    EXPECT_EQ(game->LEVEL(), 3);

    // Too large for 32 bits, so a narrowing anywhere on the way would change the value.
    game->setCOIN(5000000000LL);
    EXPECT_EQ(Record().Coin, 5000000000LL);
    EXPECT_EQ(raised["ChangeCoin"], 1);
    game->setCOIN(5000000000LL); // the same value still announces
    EXPECT_EQ(raised["ChangeCoin"], 2);

    game->setLEVEL(11);
    EXPECT_EQ(Record().Level, 11);
    EXPECT_EQ(raised["ChangeCoin"], 2);
    // Sums every channel: the two coin changes are all that was raised, so setting the level
    // announces nothing.
    int total = 0;
    for (const auto& [name, count] : raised)
        total += count;
    EXPECT_EQ(total, 2);
}

TEST_F(GamePlayManagerTest, ReloadAsksForTheGameplaySceneWithoutTheLoadingScreen) {
    // Nobody listening: the channel's warning, once per request.
    game->ReloadGame();
    EXPECT_EQ(Debug::Count(LogLevel::Warning, LoadEventChannelSO::NobodyListeningWarning), 1u);

    std::vector<std::pair<GameSceneSO*, bool>> requests;
    load->OnLoadingRequested.Add([&](GameSceneSO* scene, bool show) { requests.emplace_back(scene, show); });
    game->ReloadGame();
    ASSERT_EQ(requests.size(), 1u);
    // The request carries the gameplay scene asset itself, and false as its show flag.
    EXPECT_EQ(requests[0].first, gameplay);
    EXPECT_FALSE(requests[0].second);

    // No channel set: nothing at all.
    game->_onLoadGamePlay = nullptr;
    // The warning from the first request is still in the log and would make the last check fail.
    Debug::ClearRecent();
    game->ReloadGame();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, ""));
}

} // namespace
