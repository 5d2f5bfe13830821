/*
 * Runs the topping row in step with the straws row: opening this one shuts the other. The time of
 * the last toggle, scroll or tile pick is kept, and Update measures the idle period from it.
 */
#include "ui/UIToppingBoard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "ui/PickerRows.h"
#include "ui/UIMove.h"
#include "ui/UIStrawsBoard.h"
#include "ui/UIToppingItem.h"

void UIToppingBoard::InitUI(const std::vector<TypeTopping>& types) {
    FillPickerRow(_uIToppingItems, types);
}

void UIToppingBoard::ToogleShowHide() {
    _timeInteractTopping = engine::Time::time();
    const bool wasShown = _isShow;
    _isShow = !_isShow;
    SlidePicker(_uiMove.get(), !wasShown);
    // Only opening reaches across. The straws board is toggled only while open, so that call
    // closes it and does not come back here.
    if (!wasShown)
        if (UIStrawsBoard* other = _uiStrawsBoard.get(); other && other->isShow()) other->ToogleShowHide();
}

void UIToppingBoard::Hide() {
    if (_isShow) ToogleShowHide();
}

void UIToppingBoard::OnScroll() {
    _timeInteractTopping = engine::Time::time();
}

void UIToppingBoard::OnSelectTopping() {
    _timeInteractTopping = engine::Time::time();
}

void UIToppingBoard::OnEnable() {
    UIToppingItem::OnSelectTopping.Add<&UIToppingBoard::OnSelectTopping>(this);
}

void UIToppingBoard::OnDisable() {
    UIToppingItem::OnSelectTopping.Remove<&UIToppingBoard::OnSelectTopping>(this);
}

void UIToppingBoard::Update() {
    // A pick at 8 s moves the closing time to just after 13 s.
    if (_isShow && engine::Time::time() > _timeInteractTopping + kCloseAfter) Hide();
}
