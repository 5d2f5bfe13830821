#pragma once
// What every pool asset shares: the disable step that runs when the asset is destroyed, which lets go
// of the idle members so that the pool can be prewarmed afresh.
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"

namespace Korvu::Pool {

class PoolAssetBase : public engine::DataAsset {
public:
    PoolAssetBase();
    // The disable handler. The engine runs it when the asset is destroyed; owners may run it to reset a
    // pool they are done with.
    virtual void OnDisable() = 0;
};

// Joins the frame loop to hear of destroyed data assets and runs the disable step of pools among them.
class PoolAssetWatcher : public engine::EngineModule {
public:
    void OnObjectDestroyed(engine::Object* obj) override;
    // Makes sure the running engine has one (a no-op when it has, or when no engine runs).
    static void Ensure();
};

} // namespace Korvu::Pool
