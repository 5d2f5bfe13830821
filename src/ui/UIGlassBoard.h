#pragma once
// STAND-IN until the item pickers land: the glass picker as the in-game screen and the game loop use
// it (filled with the table's keys, opened and closed), without its tiles.
#include <vector>

#include "engine/core/Behaviour.h"
#include "gameplay/TypeGlass.h"

class UIGlassBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UIGlassBoard)
public:
    void InitUI(const std::vector<TypeGlass>& types) { types_ = types; }
    const std::vector<TypeGlass>& types() const { return types_; }
    bool isShow() const { return _isShow; }
    void ToogleShowHide();
    void Hide();

private:
    std::vector<TypeGlass> types_;
    bool _isShow = false;
};
