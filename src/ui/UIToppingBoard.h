#pragma once
// STAND-IN until the item pickers land: the topping picker as the in-game screen and the game loop use
// it (filled with the table's keys, opened and closed), without its tiles.
#include <vector>

#include "engine/core/Behaviour.h"
#include "gameplay/TypeTopping.h"

class UIToppingBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UIToppingBoard)
public:
    void InitUI(const std::vector<TypeTopping>& types) { types_ = types; }
    const std::vector<TypeTopping>& types() const { return types_; }
    bool isShow() const { return _isShow; }
    void ToogleShowHide();
    void Hide();

private:
    std::vector<TypeTopping> types_;
    bool _isShow = false;
};
