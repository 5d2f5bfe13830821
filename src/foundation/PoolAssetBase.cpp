/*
 * Connects pool assets to the engine's destruction notices: constructing a pool installs the
 * watcher, which later calls OnDisable on destroyed pools.
 */
#include "foundation/PoolAssetBase.h"

namespace Korvu::Pool {

PoolAssetBase::PoolAssetBase() {
    PoolAssetWatcher::Ensure();
}

void PoolAssetWatcher::OnObjectDestroyed(engine::Object* obj) {
    if (auto* pool = dynamic_cast<PoolAssetBase*>(obj)) pool->OnDisable();
}

void PoolAssetWatcher::Ensure() {
    engine::Engine* e = engine::Engine::Current();
    if (e && !e->FindModule<PoolAssetWatcher>()) e->Module<PoolAssetWatcher>();
}

} // namespace Korvu::Pool
