/*
 * Passes each cheat on to the current game manager as a win or a loss, and logs a warning when
 * there is no manager.
 */
#include "debug/GameCheat.h"

#include "engine/core/SceneObject.h"

#include "engine/core/Debug.h"
#include "startup/GamePlayManager.h"

void GameCheat::OnCheatWin() {
    if (GamePlayManager* m = GamePlayManager::I())
        m->GameWin();
    else
        engine::Debug::LogWarning("GameCheat: no GamePlayManager in the scene");
}

void GameCheat::OnCheatLose() {
    if (GamePlayManager* m = GamePlayManager::I())
        m->GameOver();
    else
        engine::Debug::LogWarning("GameCheat: no GamePlayManager in the scene");
}
