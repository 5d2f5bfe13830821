#pragma once
// The coarse state of play, the coin and level counters of the save record, and the gameplay reload.
// It enters the lobby each time the game-ready channel is raised (the scene-ready channel) and announces
// every change on its own channels; a raise without listeners does nothing.
//
//   from       event              to
//   any        game ready         Lobby
//   any        StartGame, Revive  Playing
//   Playing    GameWin            GameWin
//   Playing    GameOver           GameOver
#include <cstdint>

#include "foundation/Singleton.h"
#include "startup/TypeStateGame.h"

class GameSceneSO;
class LoadEventChannelSO;
class VoidEventChannelSO;

class GamePlayManager : public Singleton<GamePlayManager> {
    ENGINE_COMPONENT(GamePlayManager)
public:
    // Scene data: the shared channel assets.
    LoadEventChannelSO* _onLoadGamePlay = nullptr;
    GameSceneSO* _gameplaySceneSO = nullptr;
    VoidEventChannelSO* _onGameReady = nullptr;
    VoidEventChannelSO* _onGameInit = nullptr;
    VoidEventChannelSO* _onGameActive = nullptr;
    VoidEventChannelSO* _onGameReload = nullptr; // kept for wiring; nothing raises it
    VoidEventChannelSO* _onGameWin = nullptr;
    VoidEventChannelSO* _onGameLose = nullptr;
    VoidEventChannelSO* _onGameRevive = nullptr;
    VoidEventChannelSO* _onChangeCoin = nullptr;
    VoidEventChannelSO* _onGoToTestFW = nullptr; // kept for wiring; nothing raises it

    TypeStateGame StateGame = TypeStateGame::None;
    bool IscanRevive() const { return iscanRevive_; }

    // Lobby: revive allowed again; raises the game-init channel.
    void InitGame();
    void StartGame();
    // Only while playing: the level goes up by one.
    void GameWin();
    // Only while playing.
    void GameOver();
    void Revive();

    // The save record's coins. Setting them always raises the coin channel, even to the same value.
    int64_t COIN() const;
    void setCOIN(int64_t value);
    // The save record's level. Setting it raises nothing.
    int32_t LEVEL() const;
    void setLEVEL(int32_t value);

    // Asks the scene loader to load the gameplay scene again, without the loading screen.
    void ReloadGame();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool iscanRevive_ = false;
};
