/*
 * Runs the glass row's open state and its idle timer. Toggling, scrolling, the slider and a tile's
 * pick event restart the timer, and Update closes the row once it runs out. Show and Hide are
 * guarded calls to the toggle, so repeating either one changes nothing.
 */
#include "ui/UIGlassBoard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "gameplay/GlassController.h"
#include "ui/PickerRows.h"
#include "ui/UIGlassItem.h"
#include "ui/UIMove.h"

void UIGlassBoard::InitUI(const std::vector<TypeGlass>& types) {
    FillPickerRow(_uiGlassItems, types);
}

void UIGlassBoard::ToogleShowHide() {
    _timeInteractGlass = engine::Time::time();
    const bool wasShown = _isShow;
    _isShow = !_isShow;
    SlidePicker(_uiMove.get(), !wasShown);
}

void UIGlassBoard::Hide() {
    if (_isShow) ToogleShowHide();
}

void UIGlassBoard::Show() {
    if (!_isShow) ToogleShowHide();
}

void UIGlassBoard::OnScroll() {
    _timeInteractGlass = engine::Time::time();
}

void UIGlassBoard::OnSliderChangeValue(float val) {
    _timeInteractGlass = engine::Time::time();
    if (GlassController* glasses = GlassController::I()) glasses->ChangeColor(val);
}

void UIGlassBoard::OnSelectGlass() {
    _timeInteractGlass = engine::Time::time();
}

void UIGlassBoard::OnEnable() {
    // The event is static and shared by the tiles, so the subscription has to be undone in
    // OnDisable.
    UIGlassItem::OnSelectGlass.Add<&UIGlassBoard::OnSelectGlass>(this);
}

void UIGlassBoard::OnDisable() {
    UIGlassItem::OnSelectGlass.Remove<&UIGlassBoard::OnSelectGlass>(this);
}

void UIGlassBoard::Update() {
    // Opened at 12 s and left alone, the row closes on the first update after 17 s.
    if (_isShow && engine::Time::time() > _timeInteractGlass + kCloseAfter) Hide();
}
