#pragma once
// Copies a playback configuration onto the audio source of its object at start-up, for sources that a
// scene plays directly rather than through the audio manager.
#include "engine/core/Behaviour.h"

class AudioConfigurationSO;

class AudioConfigApplier : public engine::Behaviour {
    ENGINE_COMPONENT(AudioConfigApplier)
public:
    // Scene data.
    AudioConfigurationSO* config = nullptr;

    void Start() override;
    void OnValidate() override;

private:
    void Apply();
};
