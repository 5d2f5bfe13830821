#pragma once
// A channel carrying one bool (the loading screen's show and hide requests).
#include "engine/core/DataAsset.h"
#include "foundation/Delegate.h"

class BoolEventChannelSO : public engine::DataAsset {
    ENGINE_ASSET(BoolEventChannelSO)
public:
    Delegate<bool> OnEventRaised;

    void RaiseEvent(bool value) { OnEventRaised.Invoke(value); }

    // Drops every subscriber, one by one in invocation order.
    void UnsubscribeAll() {
        for (const DelegateKey& key : OnEventRaised.GetInvocationList())
            OnEventRaised.Remove(key);
    }
};
