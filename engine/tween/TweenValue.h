#pragma once
// The kinds of value a tween can drive, kept in one shape so every tween runs the same code.
#include <cmath>
#include <type_traits>

#include "engine/core/Math.h"

namespace engine {

enum class TweenValueKind { Float, Int, Vector2, Vector3, Color };

// Up to four components, in double so that integer tweens stay exact over the whole int range.
struct TweenValue {
    double v[4] = {0, 0, 0, 0};
};

template <class T> struct TweenTraits; // float, int, Vector2, Vector3 and Color only

template <> struct TweenTraits<float> {
    static constexpr TweenValueKind kind = TweenValueKind::Float;
    static TweenValue To(float x) { return {{x, 0, 0, 0}}; }
    static float From(const TweenValue& t) { return static_cast<float>(t.v[0]); }
};

template <> struct TweenTraits<int> {
    static constexpr TweenValueKind kind = TweenValueKind::Int;
    static TweenValue To(int x) { return {{static_cast<double>(x), 0, 0, 0}}; }
    // Rounded to the nearest integer (halves to even), so a count-up shows each number for about as long.
    static int From(const TweenValue& t) { return static_cast<int>(std::nearbyint(t.v[0])); }
};

template <> struct TweenTraits<Vector2> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector2;
    static TweenValue To(Vector2 x) { return {{x.x, x.y, 0, 0}}; }
    static Vector2 From(const TweenValue& t) {
        return {static_cast<float>(t.v[0]), static_cast<float>(t.v[1])};
    }
};

template <> struct TweenTraits<Vector3> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector3;
    static TweenValue To(Vector3 x) { return {{x.x, x.y, x.z, 0}}; }
    static Vector3 From(const TweenValue& t) {
        return {static_cast<float>(t.v[0]), static_cast<float>(t.v[1]), static_cast<float>(t.v[2])};
    }
};

template <> struct TweenTraits<Color> {
    static constexpr TweenValueKind kind = TweenValueKind::Color;
    static TweenValue To(Color x) { return {{x.r, x.g, x.b, x.a}}; }
    static Color From(const TweenValue& t) {
        return {static_cast<float>(t.v[0]), static_cast<float>(t.v[1]), static_cast<float>(t.v[2]),
                static_cast<float>(t.v[3])};
    }
};

template <class T>
concept Tweenable = requires {
    TweenTraits<T>::kind;
};

} // namespace engine
