#pragma once
// An SDK's event: every Subscribe adds one more handler (subscribing twice means being called twice).
// Handlers are keyed by their owner so an owner that goes away can take all of its handlers with it.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

template <class... Args> class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, Handler h) {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.push_back({owner, std::move(h)});
    }
    void UnsubscribeAll(const void* owner) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
    }
    int Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(handlers_.size());
    }
    // Calls every handler on the calling thread, on a copy of the list (a handler may subscribe more).
    void Raise(Args... args) const {
        std::vector<Entry> copy;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            copy = handlers_;
        }
        for (const Entry& e : copy)
            if (e.handler) e.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
};

} // namespace engine
