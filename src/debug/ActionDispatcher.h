#pragma once
// The scored shape fill: bound to an emitter's OnValidateShapeFill, each filled shape scores a point,
// shows the score, re-arms the emitter's check, closes the shape and plays a sound with confetti.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"

class ActionDispatcher : public engine::Behaviour {
    ENGINE_COMPONENT(ActionDispatcher)
public:
    engine::Ref<engine::Text> TextScore;
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<engine::ParticleSystem> confetti;
    int score = 0;

    void Scored(engine::SceneObject* g1, engine::SceneObject* g2);
};
