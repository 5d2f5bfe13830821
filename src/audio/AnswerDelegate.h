#pragma once
// A multicast delegate whose handlers answer: a raise calls every handler in the order they were added
// and answers what the last one answered. Handlers are added and removed like those of Delegate:
//   channel->OnAudioCueStopRequested.Add<&AudioManager::StopAudioCue>(this);
//   channel->OnAudioCueStopRequested.Remove<&AudioManager::StopAudioCue>(this);
// A raise works on the list as it was when it began.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Delegate.h"

template <class Signature> class AnswerDelegate;

template <class R, class... Args> class AnswerDelegate<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    template <auto Method, class C> DelegateKey Add(C* target) {
        DelegateKey key{target, delegate_detail::MethodTag<Method>(), 0};
        Append(key, [target](Args... args) -> R { return (target->*Method)(std::forward<Args>(args)...); });
        return key;
    }
    template <auto Method, class C> void Remove(C* target) {
        Remove(DelegateKey{target, delegate_detail::MethodTag<Method>(), 0});
    }

    DelegateKey Add(Function f) {
        DelegateKey key{nullptr, nullptr, delegate_detail::NextFunctionId()};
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

    // Every handler in order; the last one's answer. `none` when no handler is set.
    R Invoke(R none, Args... args) const {
        std::shared_ptr<const std::vector<Entry>> list = list_;
        if (!list) return none;
        R answer = none;
        for (const Entry& e : *list)
            answer = e.fn(args...);
        return answer;
    }

    explicit operator bool() const { return list_ != nullptr; }
    std::size_t size() const { return list_ ? list_->size() : 0; }

private:
    struct Entry {
        DelegateKey key;
        Function fn;
    };

    void Append(const DelegateKey& key, Function f) {
        if (!f) return;
        auto next =
            list_ ? std::make_shared<std::vector<Entry>>(*list_) : std::make_shared<std::vector<Entry>>();
        next->push_back({key, std::move(f)});
        list_ = std::move(next);
    }

    std::shared_ptr<const std::vector<Entry>> list_;
};
