#pragma once
// Fade requests for the fade screen: true covers the screen, false uncovers it, over `duration`
// seconds, in `color`. A cover request without a colour fades to opaque black.
#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "foundation/Delegate.h"

class FadeChannelSO : public engine::DataAsset {
    ENGINE_ASSET(FadeChannelSO)
public:
    Delegate<bool, float, engine::Color> OnEventRaised;

    void Fade(bool fadeIn, float duration, engine::Color color = engine::Color::clear());
    void FadeIn(float duration, engine::Color color = engine::Color::clear());
    void FadeOut(float duration, engine::Color color = engine::Color::clear());

    // An all-zero colour (within rounding) stands for "no colour given".
    static bool IsUnset(const engine::Color& color);
};
