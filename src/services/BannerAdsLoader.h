#pragma once
// Shows the banner while its screen is enabled and hides it when the screen goes.
#include "engine/core/Behaviour.h"

class BannerAdsLoader : public engine::Behaviour {
    ENGINE_COMPONENT(BannerAdsLoader)
public:
    void OnEnable() override;
    void OnDisable() override;
};
