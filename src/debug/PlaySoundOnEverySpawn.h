#pragma once
// Bound to an emitter event: plays its sound each time.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class PlaySoundOnEverySpawn : public engine::Behaviour {
    ENGINE_COMPONENT(PlaySoundOnEverySpawn)
public:
    engine::Ref<engine::AudioSource> sfx;

    void PlaySound() {
        if (sfx) sfx->Play();
    }
};
