#pragma once
// A multicast delegate: an ordered list of handlers invoked together.
//
// It reads as none until the first handler is added and again once the last one is removed. Handlers
// run in the order they were added. A raise works on the list as it was when the raise began, so
// handlers that subscribe or unsubscribe while it runs take effect from the next raise on.
//
// A handler bound to a member function is identified by its object and method, so the subscriber
// removes it the same way it added it:
//   channel->OnEventRaised.Add<&Listener::Respond>(this);
//   channel->OnEventRaised.Remove<&Listener::Respond>(this);
// A free function or lambda is identified by the key that Add returns.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace delegate_detail {
// One distinct address per member function, so handlers can be compared.
template <auto Method> const void* MethodTag() {
    static const char tag = 0;
    return &tag;
}
inline std::uint64_t NextFunctionId() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace delegate_detail

// Identifies one handler of a delegate.
struct DelegateKey {
    const void* target = nullptr;
    const void* method = nullptr;
    std::uint64_t id = 0;
    bool operator==(const DelegateKey&) const = default;
};

namespace delegate_detail {

// The handler list both delegate kinds share: ordered entries identified by key, replaced (never
// changed in place) so a raise in progress keeps the list it started with.
template <class Function> class HandlerList {
public:
    template <auto Method, class C> void Remove(C* target) {
        Remove(DelegateKey{target, MethodTag<Method>(), 0});
    }

    DelegateKey Add(Function f) {
        DelegateKey key{nullptr, nullptr, NextFunctionId()};
        Append(key, std::move(f));
        return key;
    }

    // Removes the last added handler with this key; nothing when there is none.
    void Remove(const DelegateKey& key) {
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key != key) continue;
            if (list_->size() == 1) {
                list_.reset();
                return;
            }
            auto next = std::make_shared<std::vector<Entry>>(*list_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            list_ = std::move(next);
            return;
        }
    }

    explicit operator bool() const { return list_ != nullptr; }
    bool operator==(std::nullptr_t) const { return list_ == nullptr; }
    std::size_t size() const { return list_ ? list_->size() : 0; }

    // The handlers' keys in invocation order.
    std::vector<DelegateKey> GetInvocationList() const {
        std::vector<DelegateKey> keys;
        if (list_)
            for (const Entry& e : *list_)
                keys.push_back(e.key);
        return keys;
    }

protected:
    struct Entry {
        DelegateKey key;
        Function fn;
    };

    template <auto Method, class C> DelegateKey AddMember(C* target, Function f) {
        DelegateKey key{target, MethodTag<Method>(), 0};
        Append(key, std::move(f));
        return key;
    }

    void Append(const DelegateKey& key, Function f) {
        if (!f) return;
        auto next =
            list_ ? std::make_shared<std::vector<Entry>>(*list_) : std::make_shared<std::vector<Entry>>();
        next->push_back({key, std::move(f)});
        list_ = std::move(next);
    }

    // The list a raise walks: taken once at its start.
    std::shared_ptr<const std::vector<Entry>> Snapshot() const { return list_; }

private:
    std::shared_ptr<const std::vector<Entry>> list_;
};

} // namespace delegate_detail

template <class... Args> class Delegate : public delegate_detail::HandlerList<std::function<void(Args...)>> {
    using Base = delegate_detail::HandlerList<std::function<void(Args...)>>;

public:
    using Function = std::function<void(Args...)>;
    using Base::Add;
    using Base::Remove;

    template <auto Method, class C> DelegateKey Add(C* target) {
        return this->template AddMember<Method>(
            target, [target](Args... args) { (target->*Method)(std::forward<Args>(args)...); });
    }

    // Calls every handler in order; nothing when none is set.
    void Invoke(Args... args) const {
        auto list = this->Snapshot();
        if (!list) return;
        for (const auto& e : *list)
            e.fn(args...);
    }
};
