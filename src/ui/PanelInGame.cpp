/*
 * Drives the in-game screen. InitMode fits the buttons to the mode and closes the boards, the
 * click handlers open a board or forward to the game controller, and the SetActive methods let
 * other code switch single parts. Scene references are tested before use, so an unset button or
 * board simply drops out. _isHideUI is the state that ToogleShowHideUI and ShowUI share.
 */
#include "ui/PanelInGame.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/UIWaterContain.h"
#include "ui/ClickFeedback.h"
#include "ui/PanelSetting.h"
#include "ui/UICameraPopUp.h"
#include "ui/UIGlassBoard.h"
#include "ui/UIManager.h"
#include "ui/UIStrawsBoard.h"
#include "ui/UIToast.h"
#include "ui/UIToppingBoard.h"

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}
} // namespace

::UIToppingBoard* PanelInGame::UIToppingBoard() const {
    return _uiToppingBoard.get();
}
::UIGlassBoard* PanelInGame::UIGlassBoard() const {
    return _uIGlassBoard.get();
}
::UIStrawsBoard* PanelInGame::UIStrawsBoard() const {
    return _uiStrawsBoard.get();
}
::UIToast* PanelInGame::UIToast() const {
    return _uiToast.get();
}

// Buffet gets _btnStraws; the other modes get _btnStraws_2 and the topping button instead. Both
// Next buttons start hidden in every mode.
void PanelInGame::InitMode(TypeMode typeMode) {
    const bool buffet = typeMode == TypeMode::Buffet;
    SetActive(_btnStraws, buffet);
    SetActive(_btnStraws_2, !buffet);
    SetActive(_btnTopping, !buffet);
    SetActiveBtnNext(false, 0);
    SetActiveBtnNext(false, 1);
    // The straws board is closed through its toggle, so isShow has to be checked first: toggling a
    // closed board would open it.
    if (auto* straws = UIStrawsBoard(); straws && straws->isShow()) straws->ToogleShowHide();
    if (auto* glass = UIGlassBoard(); glass && glass->isShow()) glass->Hide();
    if (auto* topping = UIToppingBoard()) topping->Hide();
}

void PanelInGame::ShowHideBtnWhenDoneAllStep(bool b) {
    if (_uiWaterContain) _uiWaterContain->gameObject()->SetActive(b);
    SetActive(_btnStraws, b);
    SetActive(_btnGlass, b);
    // Hiding the buttons also closes the boards they open, so neither stays up without its button;
    // showing them leaves the boards as they are.
    if (!b) {
        if (auto* glass = UIGlassBoard(); glass && glass->isShow()) glass->Hide();
        if (auto* straws = UIStrawsBoard(); straws && straws->isShow()) straws->ToogleShowHide();
    }
}

void PanelInGame::SetActiveBtnNext(bool b, int id) {
    // An id outside the list is ignored, so callers may pass 0 and 1 even when the scene has a
    // single Next button.
    if (id >= 0 && id < static_cast<int>(_btnNexts.size()))
        SetActive(_btnNexts[static_cast<std::size_t>(id)], b);
}

void PanelInGame::SetActiveBtnGlass(bool b) {
    SetActive(_btnGlass, b);
}
void PanelInGame::SetActiveTutorial(bool b) {
    SetActive(_uiTutorial, b);
}
void PanelInGame::SetActiveTittleSelectTopping(bool) {}

// Hiding halves the group's alpha and switches _hideUI off. The result is the new state, true for
// hidden, which UICameraPopUp uses to pick its button picture.
bool PanelInGame::ToogleShowHideUI() {
    _isHideUI = !_isHideUI;
    if (_fadeUI) _fadeUI->alpha = _isHideUI ? 0.5f : 1.0f;
    SetActive(_hideUI, !_isHideUI);
    return _isHideUI;
}

void PanelInGame::ShowUI() {
    // Toggles only from the hidden state, so repeated calls change nothing.
    if (_isHideUI) ToogleShowHideUI();
}

void PanelInGame::Next_OnClick() {
    // Both buttons are hidden before NextStep, so one that the next step shows is not hidden
    // again.
    SetActiveBtnNext(false, 0);
    SetActiveBtnNext(false, 1);
    if (GamePlayController* game = GamePlayController::I()) game->NextStep();
}

void PanelInGame::Camera_OnClick() {
    if (_uICameraPopUp) _uICameraPopUp->ToogleShowHide();
    PlayClickFeedback();
}

void PanelInGame::Straws_OnClick() {
    if (auto* board = UIStrawsBoard()) board->ToogleShowHide();
    PlayClickFeedback();
}

void PanelInGame::Topping_OnClick() {
    if (auto* board = UIToppingBoard()) board->ToogleShowHide();
    PlayClickFeedback();
}

void PanelInGame::Glass_OnClick() {
    if (auto* board = UIGlassBoard()) board->ToogleShowHide();
    PlayClickFeedback();
}

void PanelInGame::Setting_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Show<PanelSetting>();
    PlayClickFeedback();
}

void PanelInGame::Back_OnClick() {
    if (GamePlayController* game = GamePlayController::I()) {
        // Buffet is entered without the recipe list, so Back does not return there: at step 2,
        // say, it resets the game, and at step 0 it reloads it.
        if (game->typeMode() == TypeMode::Buffet) {
            if (game->CurStep() != 0)
                game->ResetGame();
            else
                game->ReloadGame();
        } else {
            game->BackToSelect();
        }
    }
    PlayClickFeedback(TypeSound::SFX_Back);
    RequestInterstitial("back");
}
