#pragma once
// The rim trigger of a glass: while the player drinks (the device tilted away from upright), drops
// crossing the rim start the pouring-out sound once; it stops 1.5 s after the last drop crossed, and
// when the rim is disabled (its glass hidden).
#include "audio/AudioCueKey.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
}

class GlassMouth : public engine::Behaviour {
    ENGINE_COMPONENT(GlassMouth)
public:
    // Accelerometer y (in g) above which the device counts as tilted; upright reads about -1.
    static constexpr float kTiltedAboveY = -0.225f;
    // Seconds the sound runs on after the last qualifying crossing.
    static constexpr float kSoundTail = 1.5f;

    bool isPlaySound() const { return _isPlaySound; }
    const AudioCueKey& audioCueKey() const { return _audioCueKey; }
    // Game time of the last crossing that counted.
    float timePlaySound() const { return _timePlaySound; }

    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    AudioCueKey _audioCueKey = AudioCueKey::Invalid;
    float _timePlaySound = 0.0f;
    bool _isPlaySound = false;
};
