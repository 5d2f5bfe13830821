#pragma once
// PLACEHOLDER until the in-game screen lands: only what the conveyor calls. It remembers which Next
// buttons were asked to show, so tests can read it; the real screen replaces this file.
#include "foundation/Singleton.h"

class PanelInGame : public Singleton<PanelInGame> {
    ENGINE_COMPONENT(PanelInGame)
public:
    // index 0: the first Next button (pouring done), 1: the second (conveyor done).
    void SetActiveBtnNext(bool isActive, int index);
    bool IsActiveBtnNext(int index) const;
    // How many times SetActiveBtnNext was called.
    int btnNextCalls() const { return _btnNextCalls; }

private:
    bool _btnNextActive[2] = {false, false};
    int _btnNextCalls = 0;
};
