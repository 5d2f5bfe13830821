#pragma once
// A toggle shown by its image's colour: [0] on, [1] off.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/ToogleSoundHaptic.h"

namespace engine {
class Image;
}

class ToogleSoundHapticColor : public ToogleSoundHaptic {
    ENGINE_COMPONENT(ToogleSoundHapticColor)
public:
    engine::Ref<engine::Image> _img;
    std::array<engine::Color, 2> _colorOnOff{engine::Color::white(), engine::Color::white()};

    void UpdateUI() override;
};
