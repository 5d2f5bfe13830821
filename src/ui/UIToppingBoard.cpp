#include "ui/UIToppingBoard.h"

#include "engine/core/SceneObject.h"

void UIToppingBoard::ToogleShowHide() {
    _isShow = !_isShow;
    gameObject()->SetActive(_isShow);
}

void UIToppingBoard::Hide() {
    _isShow = false;
    gameObject()->SetActive(false);
}
