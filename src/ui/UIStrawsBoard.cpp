/*
 * Runs the straws row's open state, its idle timer and its exclusion with the topping row.
 * Toggles, scrolls and tile picks restart the timer, and Update closes the row when it runs out.
 */
#include "ui/UIStrawsBoard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "ui/PickerRows.h"
#include "ui/UIMove.h"
#include "ui/UIStrawsItem.h"
#include "ui/UIToppingBoard.h"

void UIStrawsBoard::InitUI(const std::vector<TypeStraws>& types) {
    FillPickerRow(_uIStrawsItems, types);
}

void UIStrawsBoard::ToogleShowHide() {
    _timeInteractStraws = engine::Time::time();
    const bool wasShown = _isShow;
    _isShow = !_isShow;
    SlidePicker(_uiMove.get(), !wasShown);
    // The other board is open here, so its toggle is a close and skips its own copy of this step;
    // the two boards do not call each other in a loop.
    if (!wasShown)
        if (UIToppingBoard* other = _uIToppingBoard.get(); other && other->isShow()) other->ToogleShowHide();
}

void UIStrawsBoard::Hide() {
    if (_isShow) ToogleShowHide();
}

void UIStrawsBoard::OnScroll() {
    _timeInteractStraws = engine::Time::time();
}

void UIStrawsBoard::OnStrawsSelect() {
    _timeInteractStraws = engine::Time::time();
}

void UIStrawsBoard::OnEnable() {
    UIStrawsItem::OnStrawsSelect.Add<&UIStrawsBoard::OnStrawsSelect>(this);
}

void UIStrawsBoard::OnDisable() {
    UIStrawsItem::OnStrawsSelect.Remove<&UIStrawsBoard::OnStrawsSelect>(this);
}

void UIStrawsBoard::Update() {
    if (_isShow && engine::Time::time() > _timeInteractStraws + kCloseAfter) Hide();
}
