#pragma once
// The in-game screen: the colour-button pager, the picker buttons, the two Buffet Next buttons, the
// camera pop-up, settings and back. The game loop and the conveyor switch its parts; the player drives
// it through its button handlers.
#include <array>

#include "engine/core/Object.h"
#include "gameplay/TypeMode.h"
#include "ui/PanelBase.h"

class UICameraPopUp;
class UIGlassBoard;
class UIStrawsBoard;
class UIToast;
class UIToppingBoard;
class UIWaterContain;
namespace engine {
class CanvasGroup;
class SceneObject;
} // namespace engine

class PanelInGame : public PanelBase {
    ENGINE_COMPONENT(PanelInGame)
public:
    // Scene data. (Types are named from the global scope: the accessors below share their names.)
    engine::Ref<UIWaterContain> _uiWaterContain;
    engine::Ref<engine::SceneObject> _uiTittleSelectToping;
    engine::Ref<engine::SceneObject> _btnGlass;
    engine::Ref<engine::SceneObject> _btnTopping;
    engine::Ref<engine::SceneObject> _btnStraws;
    engine::Ref<engine::SceneObject> _btnStraws_2;
    std::array<engine::Ref<engine::SceneObject>, 2> _btnNexts;
    engine::Ref<::UIToppingBoard> _uiToppingBoard;
    engine::Ref<::UIGlassBoard> _uIGlassBoard;
    engine::Ref<::UIStrawsBoard> _uiStrawsBoard;
    engine::Ref<::UIToast> _uiToast;
    engine::Ref<engine::SceneObject> _hideUI;
    engine::Ref<engine::CanvasGroup> _fadeUI;
    engine::Ref<UICameraPopUp> _uICameraPopUp;
    engine::Ref<engine::SceneObject> _uiTutorial;

    ::UIToppingBoard* UIToppingBoard() const;
    ::UIGlassBoard* UIGlassBoard() const;
    ::UIStrawsBoard* UIStrawsBoard() const;
    ::UIToast* UIToast() const;
    bool isHideUI() const { return _isHideUI; }

    void InitMode(TypeMode typeMode);
    void ShowHideBtnWhenDoneAllStep(bool b);
    void SetActiveBtnNext(bool b, int id);
    void SetActiveBtnGlass(bool b);
    void SetActiveTutorial(bool b);
    void SetActiveTittleSelectTopping(bool b);
    bool ToogleShowHideUI();
    void ShowUI();

    void Next_OnClick();
    void Camera_OnClick();
    void Straws_OnClick();
    void Topping_OnClick();
    void Glass_OnClick();
    void Setting_OnClick();
    void Back_OnClick();

private:
    bool _isHideUI = false;
};
