#pragma once
// The event type of every emitter event: listeners receive two scene objects (the second may be none).
//
// Listeners come in two kinds: those bound with the scene (what an editor would wire, "persistent") and
// those added by code at run time. Both are called together, in the order they were bound. Some emitter
// logic only counts the persistent ones (the shape-fill check starts by itself only when the scene wired
// a listener to it).
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Brimflow {

class BrimflowEvents {
public:
    using Call = std::function<void(engine::SceneObject* first, engine::SceneObject* second)>;

    BrimflowEvents() = default;

    // A listener wired with the scene.
    void AddPersistentListener(Call call);
    // A listener added at run time.
    void AddListener(Call call);
    void RemoveAllListeners();

    int GetPersistentEventCount() const;
    std::size_t GetListenerCount() const { return calls_.size(); }

    // Calls the listeners present when the raise began, in the order they were bound.
    void Invoke(engine::SceneObject* first, engine::SceneObject* second) const;

private:
    struct Entry {
        Call call;
        bool persistent = false;
    };
    std::vector<Entry> calls_;
};

} // namespace Brimflow
