#pragma once
// A placeholder controller of the liquid's example scenes: its start and per-frame steps do nothing.
#include "engine/core/Behaviour.h"

namespace Brimflow {

class _SpawnExampleController : public engine::Behaviour {
    ENGINE_COMPONENT(_SpawnExampleController)
public:
    void Start() override {}
    void Update() override {}
};

} // namespace Brimflow
