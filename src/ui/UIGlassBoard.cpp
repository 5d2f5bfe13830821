#include "ui/UIGlassBoard.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "gameplay/GlassController.h"
#include "ui/UIGlassItem.h"
#include "ui/UIMove.h"

void UIGlassBoard::InitUI(const std::vector<TypeGlass>& types) {
    for (std::size_t i = 0; i < _uiGlassItems.size(); ++i) {
        UIGlassItem* item = _uiGlassItems[i].get();
        if (!item) continue;
        if (i < types.size()) {
            item->Init(types[i]);
            item->gameObject()->SetActive(true);
        } else {
            item->gameObject()->SetActive(false);
        }
    }
}

void UIGlassBoard::ToogleShowHide() {
    _timeInteractGlass = engine::Time::time();
    const bool wasShown = _isShow;
    _isShow = !_isShow;
    if (UIMove* move = _uiMove.get()) {
        if (wasShown)
            move->Hide();
        else
            move->Show();
    }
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
    UIGlassItem::OnSelectGlass.Add<&UIGlassBoard::OnSelectGlass>(this);
}

void UIGlassBoard::OnDisable() {
    UIGlassItem::OnSelectGlass.Remove<&UIGlassBoard::OnSelectGlass>(this);
}

void UIGlassBoard::Update() {
    if (_isShow && engine::Time::time() > _timeInteractGlass + kCloseAfter) Hide();
}
