#pragma once
// PLACEHOLDER until the glass lands: toppings dropped from the belt are parented under it.
#include "foundation/Singleton.h"

class GlassController : public Singleton<GlassController> {
    ENGINE_COMPONENT(GlassController)
};
