/*
 * Passes an int from whoever raises it to the handlers on its delegate.
 */
#pragma once
// A channel carrying one int.
#include "foundation/Delegate.h"
#include "foundation/EventChannelBaseSO.h"

class IntEventChannelSO : public EventChannelBaseSO {
    ENGINE_ASSET(IntEventChannelSO)
public:
    Delegate<int> OnEventRaised;

    void RaiseEvent(int value) { OnEventRaised.Invoke(value); }
};
