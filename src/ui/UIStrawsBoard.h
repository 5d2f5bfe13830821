#pragma once
// STAND-IN until the item pickers land: the straws and garnish picker as the in-game screen and the game loop use
// it (filled with the table's keys, opened and closed), without its tiles.
#include <vector>

#include "engine/core/Behaviour.h"
#include "gameplay/TypeStraws.h"

class UIStrawsBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UIStrawsBoard)
public:
    void InitUI(const std::vector<TypeStraws>& types) { types_ = types; }
    const std::vector<TypeStraws>& types() const { return types_; }
    bool isShow() const { return _isShow; }
    void ToogleShowHide();
    void Hide();

private:
    std::vector<TypeStraws> types_;
    bool _isShow = false;
};
