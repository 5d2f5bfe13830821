#include "ui/UIGlassBoard.h"

#include "engine/core/SceneObject.h"

void UIGlassBoard::ToogleShowHide() {
    _isShow = !_isShow;
    gameObject()->SetActive(_isShow);
}

void UIGlassBoard::Hide() {
    _isShow = false;
    gameObject()->SetActive(false);
}
