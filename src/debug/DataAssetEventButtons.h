#pragma once
// A small inspector in the development overlay: a data asset's events as buttons. Pressing one raises
// the event without arguments; an event whose handlers need arguments logs a warning instead.
//
// A type lists its public events once, in the order it declares them, and names its described base
// (whose events follow its own):
//   InspectorEventTable::Describe<VoidEventChannelSO>(
//       {InspectorEvent::Of<&VoidEventChannelSO::OnEventRaised>("OnEventRaised")});
// GenerateButtonsForEvents<T> then draws the events of the target's own run-time type, whatever T is: an
// asset seen as a plain DataAsset still shows its channel's events. Call it from an overlay drawer's
// OnGUI (AssetEventsOverlay does so for every loaded asset that has events).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "audio/AnswerDelegate.h"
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
    // Events that answer always take their request's arguments.
    template <auto Member, class Owner, class R, class... Args>
    static Result InvokeMember(engine::Object& target, AnswerDelegate<R(Args...)> Owner::*) {
        auto* owner = dynamic_cast<Owner*>(&target);
        if (!owner) return Result::NoDelegate;
        if (!(owner->*Member)) return Result::NoDelegate;
        if constexpr (sizeof...(Args) > 0) {
            return Result::NeedsArguments;
        } else {
            (owner->*Member).Invoke(R{});
            return Result::Invoked;
        }
    }
    // The event held in the delegate member `Member`.
    template <auto Member> static InspectorEvent Of(std::string name) {
        return {std::move(name), [](engine::Object& t) { return InvokeMember<Member>(t, Member); }};
    }
};

// The public events of each described type, found by an object's run-time type.
class InspectorEventTable {
public:
    InspectorEventTable() = delete;

    // T's own events in declaration order; `Base`, when given, is the described type it derives from.
    template <class T, class Base = void> static void Describe(std::vector<InspectorEvent> events) {
        Entry& e = Entries()[std::type_index(typeid(T))];
        e.own = std::move(events);
        if constexpr (std::is_void_v<Base>)
            e.base.reset();
        else
            e.base = std::type_index(typeid(Base));
    }
    // The events of the object's own run-time type (its own, then its bases'); empty when undescribed.
    static std::vector<InspectorEvent> Of(const engine::Object& target) {
        std::vector<InspectorEvent> out;
        std::optional<std::type_index> type = std::type_index(typeid(target));
        for (int depth = 0; type && depth < 16; ++depth) {
            auto it = Entries().find(*type);
            if (it == Entries().end()) break;
            out.insert(out.end(), it->second.own.begin(), it->second.own.end());
            type = it->second.base;
        }
        return out;
    }
    static bool HasEvents(const engine::Object& target) { return !Of(target).empty(); }

private:
    struct Entry {
        std::vector<InspectorEvent> own;
        std::optional<std::type_index> base;
    };
    static std::map<std::type_index, Entry>& Entries() {
        static std::map<std::type_index, Entry> entries;
        return entries;
    }
};

class DataAssetInspectorUtils {
public:
    DataAssetInspectorUtils() = delete;

    // Buttons for the events of the target's run-time type; nothing when it is none or not a T.
    template <class T> static void GenerateButtonsForEvents(engine::Object* target) {
        if (!target || !dynamic_cast<T*>(target)) return;
        for (const InspectorEvent& e : InspectorEventTable::Of(*target)) {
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
