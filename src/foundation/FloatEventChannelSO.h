#pragma once
// A channel carrying one float (volume changes).
#include "foundation/Delegate.h"
#include "foundation/EventChannelBaseSO.h"

class FloatEventChannelSO : public EventChannelBaseSO {
    ENGINE_ASSET(FloatEventChannelSO)
public:
    Delegate<float> OnEventRaised;

    void RaiseEvent(float value) { OnEventRaised.Invoke(value); }
};
