#pragma once
// A colour ramp: colours at positions 0..1, blended linearly between neighbours. Below the first key
// and above the last the end colours hold. No keys reads white.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

struct ColorGradient {
    struct Key {
        float time = 0.0f;
        engine::Color color = engine::Color::white();
    };
    // Sorted by time.
    std::vector<Key> keys;

    ColorGradient() = default;
    ColorGradient(std::vector<Key> k) : keys(std::move(k)) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
    }

    engine::Color Evaluate(float t) const {
        if (keys.empty()) return engine::Color::white();
        if (!(t > keys.front().time)) return keys.front().color; // also NaN
        if (t >= keys.back().time) return keys.back().color;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const Key& b = keys[i];
            if (t > b.time) continue;
            const Key& a = keys[i - 1];
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return engine::Color(
                a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f);
        }
        return keys.back().color;
    }
};
