#pragma once
// Left for a tool that renders avatars from a render texture: nothing to do yet.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

class ScreenShootHelper : public engine::Behaviour {
    ENGINE_COMPONENT(ScreenShootHelper)
public:
    std::string _path;
    engine::Ref<engine::SceneObject> _obj;

    void GenAvatarFromRT(engine::Camera* /*cam*/, int /*width*/, int /*height*/) {}
    void Test() { (void)engine::Camera::main(); }
};
