#pragma once
// Switches on one of its objects, chosen at random, when started; the others keep their state.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class SetActiveRandomInStart : public engine::Behaviour {
    ENGINE_COMPONENT(SetActiveRandomInStart)
public:
    std::vector<engine::Ref<engine::SceneObject>> _objects;

    void Start() override;
};
