#pragma once
// Easing curves: map a tween's progress t in [0, 1] to how far along the value is. Every curve gives 0 at
// t = 0 and 1 at t = 1; back and elastic curves overshoot in between. The tweens' default is OutQuad.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

class Easing {
public:
    static float Evaluate(Ease ease, float t);
    // "OutQuad" and so on, as data files name them.
    static std::string_view Name(Ease ease);
    static std::optional<Ease> FromName(std::string_view name);
};

} // namespace engine
