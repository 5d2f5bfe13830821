#include "ui/UIStrawsBoard.h"

#include "engine/core/SceneObject.h"

void UIStrawsBoard::ToogleShowHide() {
    _isShow = !_isShow;
    gameObject()->SetActive(_isShow);
}

void UIStrawsBoard::Hide() {
    _isShow = false;
    gameObject()->SetActive(false);
}
