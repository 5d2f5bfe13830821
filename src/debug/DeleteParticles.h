#pragma once
// A drain: a drop that starts touching this object goes back to its pool.
#include "engine/core/Behaviour.h"

class DeleteParticles : public engine::Behaviour {
    ENGINE_COMPONENT(DeleteParticles)
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};
