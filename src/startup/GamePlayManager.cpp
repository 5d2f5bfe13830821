/*
 * Moves the game between lobby, playing, won and lost, and announces each move on a channel. The
 * state is set before the raise, so listeners already read the new one. Coins and level live in
 * DataManager's save record, not here, and read as 0 when no DataManager is loaded.
 */
#include "startup/GamePlayManager.h"

#include "engine/core/Debug.h"
#include "foundation/LoadEventChannelSO.h"
#include "foundation/VoidEventChannelSO.h"
#include "startup/DataManager.h"

namespace {
// A channel left unassigned in the scene is skipped.
void Raise(VoidEventChannelSO* channel) {
    if (channel) channel->RaiseEvent();
}
} // namespace

void GamePlayManager::OnEnable() {
    if (_onGameReady) _onGameReady->OnEventRaised.Add<&GamePlayManager::InitGame>(this);
}

void GamePlayManager::OnDisable() {
    if (_onGameReady) _onGameReady->OnEventRaised.Remove<&GamePlayManager::InitGame>(this);
}

void GamePlayManager::InitGame() {
    iscanRevive_ = true;
    StateGame = TypeStateGame::Lobby;
    Raise(_onGameInit);
}

void GamePlayManager::StartGame() {
    StateGame = TypeStateGame::Playing;
    Raise(_onGameActive);
}

void GamePlayManager::GameWin() {
    if (StateGame != TypeStateGame::Playing) return;
    StateGame = TypeStateGame::GameWin;
    // Runs before the raise, so a win on level 4 has listeners reading 5. The state check above
    // ignores a repeated call, so one win counts once.
    setLEVEL(LEVEL() + 1);
    Raise(_onGameWin);
}

void GamePlayManager::GameOver() {
    if (StateGame != TypeStateGame::Playing) return;
    StateGame = TypeStateGame::GameOver;
    Raise(_onGameLose);
}

void GamePlayManager::Revive() {
    // Stays false until the next InitGame; StartGame does not restore it.
    iscanRevive_ = false;
    StateGame = TypeStateGame::Playing;
    Raise(_onGameRevive);
}

int64_t GamePlayManager::COIN() const {
    DataManager* data = DataManager::I();
    return data ? data->saveData().Coin : 0;
}

void GamePlayManager::setCOIN(int64_t value) {
    // Changes the record in memory only; it reaches the disk with DataManager's next save.
    if (DataManager* data = DataManager::I())
        data->saveData().Coin = value;
    else
        engine::Debug::LogError("GamePlayManager: no DataManager is loaded; the coins are not kept");
    Raise(_onChangeCoin);
}

int32_t GamePlayManager::LEVEL() const {
    DataManager* data = DataManager::I();
    return data ? data->saveData().Level : 0;
}

void GamePlayManager::setLEVEL(int32_t value) {
    if (DataManager* data = DataManager::I())
        data->saveData().Level = value;
    else
        engine::Debug::LogError("GamePlayManager: no DataManager is loaded; the level is not kept");
}

void GamePlayManager::ReloadGame() {
    // The channel itself warns when no scene loader listens.
    if (_onLoadGamePlay) _onLoadGamePlay->RaiseEvent(_gameplaySceneSO, false);
}
