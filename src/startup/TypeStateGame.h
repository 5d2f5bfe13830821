#pragma once
// The coarse state of play kept by GamePlayManager.
enum class TypeStateGame : int {
    None = 0,
    Lobby = 1,
    Playing = 2,
    GameOver = 3,
    GameWin = 4,
    Pause = 5,
};
