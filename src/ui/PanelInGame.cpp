#include "ui/PanelInGame.h"

void PanelInGame::SetActiveBtnNext(bool isActive, int index) {
    ++_btnNextCalls;
    if (index >= 0 && index < 2) _btnNextActive[index] = isActive;
}

bool PanelInGame::IsActiveBtnNext(int index) const {
    return index >= 0 && index < 2 && _btnNextActive[index];
}
