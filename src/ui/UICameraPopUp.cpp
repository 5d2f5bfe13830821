/*
 * Opens and closes the camera popup, and closes it by itself after 5 seconds without a click. Each
 * handler stamps _timeInteract and Update compares the clock with it: after a last click at 12 s,
 * the popup closes on the first frame past 17 s.
 */
#include "ui/UICameraPopUp.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "gameplay/BGController.h"
#include "ui/ClickFeedback.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace {
constexpr float kAutoClose = 5.0f;
}

void UICameraPopUp::ToogleShowHide() {
    _timeInteract = engine::Time::time();
    _isShow = !_isShow;
    gameObject()->SetActive(_isShow);
}

void UICameraPopUp::UseCam_OnClick() {
    _timeInteract = engine::Time::time();
    BGController* bg = BGController::I();
    if (bg) bg->ChangeBG();
    // Read after ChangeBG, so the picture shows the resulting state; without a controller it
    // counts as off.
    const bool on = bg && bg->IsUseBGByCam();
    if (_btnCamera) _btnCamera->sprite = _spBtnCameraOnOff[on ? 0 : 1];
    PlayClickFeedback();
}

void UICameraPopUp::ShowHideUI_OnClick() {
    _timeInteract = engine::Time::time();
    UIManager* ui = UIManager::I();
    PanelInGame* panel = ui ? ui->Get<PanelInGame>() : nullptr;
    const bool hidden = panel && panel->ToogleShowHideUI();
    // The panel answers true for hidden, which is the off picture at index 1; without a panel the
    // UI counts as shown.
    if (_btnUI) _btnUI->sprite = _spBtnUIOnOff[hidden ? 1 : 0];
    PlayClickFeedback();
}

void UICameraPopUp::Update() {
    if (_isShow && engine::Time::time() > _timeInteract + kAutoClose) {
        _timeInteract = engine::Time::time();
        // Cleared together with the object's active state, so the next toggle opens the popup
        // instead of closing it again.
        _isShow = false;
        gameObject()->SetActive(false);
    }
}
