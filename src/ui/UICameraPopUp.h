#pragma once
// The in-game camera pop-up: switches the background picture and hides or shows the interface. It
// closes itself 5 s after it was opened or last pressed.
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

class UICameraPopUp : public engine::Behaviour {
    ENGINE_COMPONENT(UICameraPopUp)
public:
    // Scene data.
    engine::Ref<engine::Image> _btnCamera;
    engine::Ref<engine::Image> _btnUI;
    // [0] while the camera background is on, [1] while it is off.
    std::array<std::shared_ptr<engine::Sprite>, 2> _spBtnCameraOnOff;
    // [0] while the interface is shown, [1] while it is hidden.
    std::array<std::shared_ptr<engine::Sprite>, 2> _spBtnUIOnOff;

    bool isShow() const { return _isShow; }

    void ToogleShowHide();
    void UseCam_OnClick();
    void ShowHideUI_OnClick();
    void Update() override;

private:
    bool _isShow = false;
    float _timeInteract = 0.0f;
};
