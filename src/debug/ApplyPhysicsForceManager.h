#pragma once
// A body propelled by two jets of liquid: the Up arrow pours both, Left and Right turn the body, R puts
// it back where it started. Each emitted drop pushes the body back (bind ApplyForceToBody to the jets'
// OnSpawnerEmitingParticle); a jet sound plays about every 0.05 s while pouring, higher as it goes faster.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "liquid/Brimflow_Spawner.h"

class ApplyPhysicsForceManager : public engine::Behaviour {
    ENGINE_COMPONENT(ApplyPhysicsForceManager)
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<Brimflow::Brimflow_Spawner> jet1, jet2;
    std::vector<engine::Ref<engine::AudioSource>> fx;
    engine::Vector3 initPOs;
    bool canPlay = false;

    void Start() override;
    void Update() override;
    void ApplyForceToBody(engine::SceneObject* g1, engine::SceneObject* g2);
    engine::Routine Sound();
};
