#pragma once
// Debug buttons that end the current game as won or lost (only while a game is being played).
#include "engine/core/Behaviour.h"

class GameCheat : public engine::Behaviour {
    ENGINE_COMPONENT(GameCheat)
public:
    void OnCheatWin();
    void OnCheatLose();
};
