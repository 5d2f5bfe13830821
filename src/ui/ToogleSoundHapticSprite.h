#pragma once
// A toggle shown by its image's picture: [0] on, [1] off.
#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "ui/ToogleSoundHaptic.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

class ToogleSoundHapticSprite : public ToogleSoundHaptic {
    ENGINE_COMPONENT(ToogleSoundHapticSprite)
public:
    engine::Ref<engine::Image> _img;
    std::array<std::shared_ptr<engine::Sprite>, 2> _spriteOnOff;

    void UpdateUI() override;
};
