#pragma once
// A small inspector in the development overlay: a data asset's events as buttons. Pressing one raises
// the event without arguments; an event whose handlers need arguments logs a warning instead.
//
// A type lists its events by specialising InspectorEvents:
//   template <> struct InspectorEvents<VoidEventChannelSO> {
//       static std::vector<InspectorEvent> List() { return
//       {InspectorEvent::Of<&VoidEventChannelSO::OnEventRaised>("OnEventRaised")}; }
//   };
// Call GenerateButtonsForEvents from an overlay drawer's OnGUI.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/ui/OverlayGUI.h"
#include "foundation/Delegate.h"

struct InspectorEvent {
    enum class Result { Invoked, NoDelegate, NeedsArguments };
    std::string name;
    std::function<Result(engine::Object&)> invoke;

    template <auto Member, class Owner, class... Args>
    static Result InvokeMember(engine::Object& target, Delegate<Args...> Owner::*) {
        auto* owner = dynamic_cast<Owner*>(&target);
        if (!owner) return Result::NoDelegate;
        const Delegate<Args...>& d = owner->*Member;
        if (!d) return Result::NoDelegate;
        if constexpr (sizeof...(Args) > 0) {
            return Result::NeedsArguments;
        } else {
            d.Invoke();
            return Result::Invoked;
        }
    }
    // The event held in the delegate member `Member`.
    template <auto Member> static InspectorEvent Of(std::string name) {
        return {std::move(name), [](engine::Object& t) { return InvokeMember<Member>(t, Member); }};
    }
};

template <class T> struct InspectorEvents {
    static std::vector<InspectorEvent> List() { return {}; }
};

class DataAssetInspectorUtils {
public:
    DataAssetInspectorUtils() = delete;

    template <class T> static void GenerateButtonsForEvents(engine::Object* target) {
        if (!target || !dynamic_cast<T*>(target)) return;
        for (const InspectorEvent& e : InspectorEvents<T>::List()) {
            if (!engine::OverlayGUI::LayoutButton(e.name)) continue;
            if (!e.invoke) continue;
            if (e.invoke(*target) == InspectorEvent::Result::NeedsArguments)
                engine::Debug::LogWarning(
                    "Event '" + e.name +
                    "' requires some arguments which weren't provided. Delegate cannot be "
                    "invoked directly from UI.");
        }
    }
};
