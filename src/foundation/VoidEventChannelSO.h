#pragma once
// A channel without payload (scene ready, game won, coins changed...).
#include "foundation/Delegate.h"
#include "foundation/EventChannelBaseSO.h"

class VoidEventChannelSO : public EventChannelBaseSO {
    ENGINE_ASSET(VoidEventChannelSO)
public:
    Delegate<> OnEventRaised;

    void RaiseEvent() { OnEventRaised.Invoke(); }
};
