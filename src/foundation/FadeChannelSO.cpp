#include "foundation/FadeChannelSO.h"

bool FadeChannelSO::IsUnset(const engine::Color& c) {
    float sq = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
    return sq < 1e-10f;
}

void FadeChannelSO::Fade(bool fadeIn, float duration, engine::Color color) {
    if (!OnEventRaised) return;
    // Uncovering keeps whatever colour it was given: the fade screen's own colour is what fades out.
    if (fadeIn && IsUnset(color)) color = engine::Color::black();
    OnEventRaised.Invoke(fadeIn, duration, color);
}

void FadeChannelSO::FadeIn(float duration, engine::Color color) {
    if (IsUnset(color)) color = engine::Color::black();
    Fade(true, duration, color);
}

void FadeChannelSO::FadeOut(float duration, engine::Color color) {
    Fade(false, duration, color);
}
