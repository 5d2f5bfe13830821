#pragma once
// The game's random numbers: one generator for the whole process, seeded from the system at start;
// tests fix it with InitState.
#include <cstdint>

namespace engine {

class Random {
public:
    Random() = delete;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
    static void InitState(uint32_t seed);
};

} // namespace engine
