#pragma once
// Starts the social SDK, tells it the app was activated, and holds the game's time (time scale 0) while
// the SDK covers the game with its own screens.
#include "engine/core/Behaviour.h"

class SocialSdkManager : public engine::Behaviour {
    ENGINE_COMPONENT(SocialSdkManager)
public:
    void Awake() override;

private:
    void InitCallback();
    void OnHideGame(bool isGameShown);
};
