#pragma once
// PLACEHOLDER (loop branch only)
#include "foundation/Singleton.h"

class ConveyorController : public Singleton<ConveyorController> {
    ENGINE_COMPONENT(ConveyorController)
public:
    void StartConveyor(bool) {}
    void StopConveyor() {}
};
