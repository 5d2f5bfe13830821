#pragma once
// An event whose target calls are set up with the scene (what an editor would wire to a listener
// component), invoked in the order they were added.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class... Args> class EditorEvent {
public:
    using Call = std::function<void(Args...)>;

    void AddListener(Call call) {
        if (call) calls_.push_back(std::move(call));
    }
    void RemoveAllListeners() { calls_.clear(); }
    std::size_t GetListenerCount() const { return calls_.size(); }

    void Invoke(Args... args) const {
        // A call may add or clear listeners; this invocation runs the ones present when it began.
        std::vector<Call> calls = calls_;
        for (const Call& c : calls)
            c(args...);
    }

private:
    std::vector<Call> calls_;
};
