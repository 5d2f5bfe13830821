#pragma once
// Plays the AudioCue beside it when an object with the chosen tag enters this object's 3D trigger.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

class AudioCueOnZoneEnter : public engine::Behaviour {
    ENGINE_COMPONENT(AudioCueOnZoneEnter)
public:
    // Scene data.
    std::string _tagToDetect = "Player";

    void OnTriggerEnter(engine::Collider* other) override;
};
