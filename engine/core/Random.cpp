/*
 * Draws integers and floats from one shared generator, which is seeded from the system on first
 * use and can be reseeded for a repeatable sequence.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
} // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // An integer step in [0, 2^24], so both ends of the range can come up.
    const float t = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(Generator()) / float(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

} // namespace engine
