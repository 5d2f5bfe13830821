/*
 * Hands a load request to the delegate's handlers, or logs a warning when there are none.
 */
#include "foundation/LoadEventChannelSO.h"

#include "engine/core/Debug.h"

void LoadEventChannelSO::RaiseEvent(GameSceneSO* locationToLoad, bool showLoadingScreen) {
    if (OnLoadingRequested) {
        OnLoadingRequested.Invoke(locationToLoad, showLoadingScreen);
    } else {
        engine::Debug::LogWarning(NobodyListeningWarning);
    }
}
