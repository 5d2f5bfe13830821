/*
 * Records which renderers were marked as static, as a set of instance ids in a module of the
 * running engine. Combine fills the set, the two queries read it, and destroyed objects drop out
 * by themselves.
 */
#include "engine/render/StaticBatching.h"

#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RendererComponent.h"

namespace engine {

namespace {
// The marked renderers of the running engine, by instance id; forgets them as they are destroyed.
class StaticBatches : public EngineModule {
public:
    std::unordered_set<int> ids;
    // Called for objects that were not marked too; erasing an absent id does nothing.
    void OnObjectDestroyed(Object* obj) override { ids.erase(obj->GetInstanceID()); }
};

StaticBatches* Batches() {
    Engine* e = Engine::Current();
    return e ? &e->Module<StaticBatches>() : nullptr;
}
} // namespace

int StaticBatchingUtility::Combine(SceneObject* root) {
    if (IsNone(root)) {
        Debug::LogWarning("StaticBatchingUtility.Combine: no object to combine");
        return 0;
    }
    StaticBatches* b = Batches();
    if (!b) return 0;
    int marked = 0;
    // insert reports whether the id was new, so a second Combine on an unchanged tree answers 0.
    for (RendererComponent* r : root->GetComponentsInChildren<RendererComponent>(true))
        if (b->ids.insert(r->GetInstanceID()).second) ++marked;
    return marked;
}

bool StaticBatchingUtility::IsPartOfStaticBatch(const RendererComponent* renderer) {
    // Without an engine or its module nothing has been marked, so the answer is false.
    StaticBatches* b = Engine::Current() ? Engine::Current()->FindModule<StaticBatches>() : nullptr;
    return b && renderer && b->ids.count(renderer->GetInstanceID()) > 0;
}

int StaticBatchingUtility::StaticRendererCount() {
    StaticBatches* b = Engine::Current() ? Engine::Current()->FindModule<StaticBatches>() : nullptr;
    return b ? static_cast<int>(b->ids.size()) : 0;
}

} // namespace engine
