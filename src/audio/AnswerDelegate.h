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

template <class R, class... Args>
class AnswerDelegate<R(Args...)> : public delegate_detail::HandlerList<std::function<R(Args...)>> {
    using Base = delegate_detail::HandlerList<std::function<R(Args...)>>;

public:
    using Function = std::function<R(Args...)>;
    using Base::Add;
    using Base::Remove;

    template <auto Method, class C> DelegateKey Add(C* target) {
        return this->template AddMember<Method>(
            target, [target](Args... args) -> R { return (target->*Method)(std::forward<Args>(args)...); });
    }

    // Every handler in order; the last one's answer. `none` when no handler is set.
    R Invoke(R none, Args... args) const {
        auto list = this->Snapshot();
        if (!list) return none;
        R answer = none;
        for (const auto& e : *list)
            answer = e.fn(args...);
        return answer;
    }
};
