#pragma once
// A hot plate: bound to an emitter's OnCollisionEnterList, a drop that touches this object evaporates
// with a puff of steam.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/particles/ParticleSystem.h"

class DeleteTriggerBoundingBox : public engine::Behaviour {
    ENGINE_COMPONENT(DeleteTriggerBoundingBox)
public:
    std::vector<engine::Ref<engine::ParticleSystem>> SteamPS;
    engine::Color c{1, 0, 0, 0.5f};

    void Start() override;
    void DeleteOnCollide(engine::SceneObject* drop, engine::SceneObject* other);
    void Delete(engine::SceneObject* drop, engine::SceneObject* another);
};
