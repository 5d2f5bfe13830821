/*
 * Passes the transform given to RaiseEvent straight on to OnEventRaised, keeping no record of it
 * in the channel itself.
 */
#pragma once
// A channel carrying a scene object's transform.
#include "engine/core/Transform.h"
#include "foundation/Delegate.h"
#include "foundation/EventChannelBaseSO.h"

class TransformEventChannelSO : public EventChannelBaseSO {
    ENGINE_ASSET(TransformEventChannelSO)
public:
    Delegate<engine::Transform*> OnEventRaised;

    void RaiseEvent(engine::Transform* value) { OnEventRaised.Invoke(value); }
};
