#pragma once
// Covers and uncovers the screen with a full-screen image, on request of the fade channel. The fade is
// always black, whatever colour is asked for: covering goes from clear to opaque black, uncovering from
// opaque black to clear. A new request stops the running fade where it is and starts from its own start
// colour.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class FadeChannelSO;

namespace engine {
class Image;
}

class FadeManager : public engine::Behaviour {
    ENGINE_COMPONENT(FadeManager)
public:
    // Scene data.
    FadeChannelSO* _fadeChannelSO = nullptr;
    engine::Ref<engine::Image> _imageComponent;

    void InitiateFade(bool fadeIn, float duration, engine::Color desiredColor);

    void OnEnable() override;
    void OnDisable() override;
};
