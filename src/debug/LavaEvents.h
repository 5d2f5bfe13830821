#pragma once
// Lava meeting water: bound to the lava emitter's OnCollisionEnterList, a lava drop that touches a
// water drop (tagged "Player") turns that drop to grey, heavy, frozen rock and lets off steam.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsMaterial2D.h"

class LavaEvents : public engine::Behaviour {
    ENGINE_COMPONENT(LavaEvents)
public:
    bool feverMode = false;
    std::vector<engine::Ref<engine::ParticleSystem>> steamP;
    engine::PhysicsMaterial2D* solidLavaMaterial = nullptr;

    void Start() override;
    void OnCollideLava(engine::SceneObject* p1, engine::SceneObject* p2);
};
