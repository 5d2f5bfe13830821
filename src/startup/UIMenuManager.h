#pragma once
// A menu's start button: raises the start-new-game channel.
#include "engine/core/Behaviour.h"

class VoidEventChannelSO;

class UIMenuManager : public engine::Behaviour {
    ENGINE_COMPONENT(UIMenuManager)
public:
    // Scene data.
    VoidEventChannelSO* _startNewGameEvent = nullptr;

    void StartGame_OnClick();
};
