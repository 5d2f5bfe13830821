#pragma once
// Scene-load requests: which scene to load and whether to show the loading screen meanwhile. The scene
// loader listens; a request nobody hears is logged, because the game would otherwise silently hang.
#include "foundation/Delegate.h"
#include "foundation/EventChannelBaseSO.h"

class GameSceneSO;

class LoadEventChannelSO : public EventChannelBaseSO {
    ENGINE_ASSET(LoadEventChannelSO)
public:
    Delegate<GameSceneSO*, bool> OnLoadingRequested;

    void RaiseEvent(GameSceneSO* locationToLoad, bool showLoadingScreen = false);

    static constexpr char NobodyListeningWarning[] =
        "A Scene loading was requested, but nobody picked it up. Check why there is no SceneLoader already "
        "present, and make sure it's listening on this Load Event channel.";
};
