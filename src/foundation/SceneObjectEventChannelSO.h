/*
 * Relays the object given to RaiseEvent to OnEventRaised; the channel stores no value, so earlier
 * ones cannot be read back.
 */
#pragma once
// A channel carrying a scene object.
#include "engine/core/DataAsset.h"
#include "engine/core/SceneObject.h"
#include "foundation/Delegate.h"

class SceneObjectEventChannelSO : public engine::DataAsset {
    ENGINE_ASSET(SceneObjectEventChannelSO)
public:
    Delegate<engine::SceneObject*> OnEventRaised;

    void RaiseEvent(engine::SceneObject* value) { OnEventRaised.Invoke(value); }
};
