#pragma once
// PLACEHOLDER until the toppings land: the operations the glass and the game loop call.
#include "foundation/Singleton.h"
#include "gameplay/TypeTopping.h"

class ToppingController : public Singleton<ToppingController> {
    ENGINE_COMPONENT(ToppingController)
public:
    void Spawn(TypeTopping type);
    void ClearTopping();
};
