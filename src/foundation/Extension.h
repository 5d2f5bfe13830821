#pragma once
// List and enumeration helpers.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// The members of an enumeration by name, for TryParse; specialise it for each enumeration parsed.
template <class T> struct EnumNames;

class Extension {
public:
    Extension() = delete;

    // In place: each index from the first to the second last swaps with a random index at or after it.
    template <class T> static void Shuffle(std::vector<T>& ts) {
        const int count = static_cast<int>(ts.size());
        for (int i = 0; i < count - 1; ++i) {
            const int r = engine::Random::Range(i, count);
            std::swap(ts[static_cast<std::size_t>(i)], ts[static_cast<std::size_t>(r)]);
        }
    }

    // True and the member when valueToParse is exactly a member's name (case included); otherwise false
    // and the default. theEnum only picks the enumeration.
    template <class T> static bool TryParse(T /*theEnum*/, std::string_view valueToParse, T& returnValue) {
        for (const auto& [name, value] : EnumNames<T>::List())
            if (valueToParse == name) {
                returnValue = value;
                return true;
            }
        returnValue = T{};
        return false;
    }
};
