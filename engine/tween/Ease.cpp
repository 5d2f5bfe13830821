/*
 * Turns progress into eased progress with one stateless formula per curve, and converts curves to
 * and from their names. Evaluate settles the end points first and then picks the formula; the
 * power and bounce families share the helpers above it, with the "in" and "in-out" bounces derived
 * from the "out" one. The name table is indexed by the enum's value, so both must keep the same
 * order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
constexpr float BackC3 = BackC1 + 1.0f;
// The elastic curves multiply t by 10 before this factor, which makes one swing last 0.3 of the
// tween; ElasticC5 goes with a factor of 20, for a swing of 0.225.
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

// Four parabolas with the same steepness. Since d1 squared equals n1, each arc meets the next at
// exactly 1: the first ends at 7.5625 / 7.5625. The later arcs dip to 0.75, 0.9375 and 0.984375,
// so changing one constant alone opens a jump.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}

float InPow(float t, int n) {
    return Power(t, n);
}
// The "in" curve turned about the centre: for n = 2 and t = 0.5, InPow gives 0.25 and this gives
// 0.75.
float OutPow(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// The factor 2^(n-1) makes the halves meet at 0.5: for n = 3 and t = 0.5, the first formula gives
// 4 * 0.125 and the second 1 - 1 / 2.
float InOutPow(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Entry i names the curve whose enum value is i. EaseCount is taken from InOutBounce, so that must
// stay the last enumerator when curves are added.
constexpr std::string_view Names[EaseCount] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The end points are exact for every curve, whatever rounding the formulas do in between.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        // At t = 0 this would give 2^-10, about 0.001, so the curve relies on the early return for
        // its exact start; OutExpo does the same at t = 1.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // Negative early on, about -0.088 at t = 0.5, so the value first moves away from its goal.
        // OutBack mirrors this and reaches about 1.088.
        return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + BackC3 * u * u * u + BackC1 * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) return (4.0f * t * t * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f;
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((BackC2 + 1.0f) * u + BackC2) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticC4);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticC4) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f
                   : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) /
                             2.0f +
                         1.0f;
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half plays a whole bounce at double speed and half height: t = 0.25 takes
        // OutBounce(0.5) = 0.765625 and gives about 0.117.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which is treated as linear; Name does likewise.
    return t;
}

std::string_view Easing::Name(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? Names[i] : std::string_view("Linear");
}

// The match is exact, case included: "outquad" finds nothing.
std::optional<Ease> Easing::FromName(std::string_view name) {
    for (int i = 0; i < EaseCount; ++i)
        if (Names[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace engine
