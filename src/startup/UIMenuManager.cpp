/*
 * Passes the click on to the channel, and does nothing when the channel is unset or has no
 * listener.
 */
#include "startup/UIMenuManager.h"

#include "foundation/VoidEventChannelSO.h"

void UIMenuManager::StartGame_OnClick() {
    if (_startNewGameEvent && _startNewGameEvent->OnEventRaised) _startNewGameEvent->RaiseEvent();
}
