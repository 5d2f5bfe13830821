#pragma once
// List and enumeration helpers.
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/DebugLines.h"

namespace engine {
class Transform;
}

// The members of an enumeration by name, for TryParse; specialise it for each enumeration parsed.
template <class T> struct EnumNames;

class Extension {
public:
    Extension() = delete;

    // A circle of radius `rangle` around `offset` in the x-z plane, into the debug-lines layer: 99
    // segments of a hundredth of a turn each, so the last hundredth stays open. `trans` is not used.
    static void DrawGizmosCircle(engine::Transform* trans, engine::Vector3 offset, float rangle,
                                 engine::Color color) {
        DrawGizmosCircle(trans, offset, engine::Quaternion::identity(), rangle, color);
    }
    // The same circle turned by `dir` about its centre.
    static void DrawGizmosCircle(engine::Transform* /*trans*/, engine::Vector3 offset, engine::Quaternion dir,
                                 float rangle, engine::Color color) {
        engine::DebugLines::setColor(color);
        auto p = [&](int k) {
            const float a = 6.2831853f * static_cast<float>(k) / 100.0f;
            return offset + dir * engine::Vector3{std::cos(a) * rangle, 0, std::sin(a) * rangle};
        };
        for (int i = 0; i < 99; ++i)
            engine::DebugLines::DrawLine(p(i), p(i + 1));
    }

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
