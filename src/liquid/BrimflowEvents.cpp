#include "liquid/BrimflowEvents.h"

#include <utility>

namespace Brimflow {

void BrimflowEvents::AddPersistentListener(Call call) {
    if (call) calls_.push_back({std::move(call), true});
}

void BrimflowEvents::AddListener(Call call) {
    if (call) calls_.push_back({std::move(call), false});
}

void BrimflowEvents::RemoveAllListeners() {
    calls_.clear();
}

int BrimflowEvents::GetPersistentEventCount() const {
    int n = 0;
    for (const Entry& e : calls_)
        if (e.persistent) ++n;
    return n;
}

void BrimflowEvents::Invoke(engine::SceneObject* first, engine::SceneObject* second) const {
    if (calls_.empty()) return;
    // A listener may bind or clear listeners; this raise keeps the list it started with.
    std::vector<Entry> calls = calls_;
    for (const Entry& e : calls)
        e.call(first, second);
}

} // namespace Brimflow
