#pragma once
// A toggle shown by two objects: [0] is active while on, [1] while off.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "ui/ToogleSoundHaptic.h"

class ToogleSoundHapticObjects : public ToogleSoundHaptic {
    ENGINE_COMPONENT(ToogleSoundHapticObjects)
public:
    std::array<engine::Ref<engine::SceneObject>, 2> _objectOnOff;

    void UpdateUI() override;
};
