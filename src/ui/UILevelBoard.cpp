/*
 * Writes the day label once, from the game manager or else the save data.
 */
#include "ui/UILevelBoard.h"

#include <cstdint>
#include <string>

#include "engine/ui/Text.h"
#include "startup/DataManager.h"
#include "startup/GamePlayManager.h"

void UILevelBoard::Start() {
    int32_t level = 0;
    if (GamePlayManager* game = GamePlayManager::I())
        level = game->LEVEL();
    else if (DataManager* data = DataManager::I())
        level = data->saveData().Level;
    // Widened first, so adding one to the largest 32-bit level does not overflow.
    if (engine::Text* label = _tmpLevel.get()) label->setText("DAY " + std::to_string(int64_t{level} + 1));
}
