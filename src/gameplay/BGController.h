#pragma once
// The background picture the in-game camera pop-up switches on and off.
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class SceneObject;
}

class BGController : public Singleton<BGController> {
    ENGINE_COMPONENT(BGController)
public:
    // Scene data: the full-screen background picture's object, shown exactly while the flag is on.
    engine::Ref<engine::SceneObject> _rawImage;

    bool IsUseBGByCam() const { return _isUseBGByCam; }
    void ChangeBG();

private:
    bool _isUseBGByCam = false;
};
