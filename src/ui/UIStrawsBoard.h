#pragma once
// The straws and garnish picker: a scrolling row of tiles sliding in over the in-game screen. It never
// stays open together with the topping picker, and closes by itself 5 s after the last interaction.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "gameplay/TypeStraws.h"

class UIMove;
class UIStrawsItem;
class UIToppingBoard;

class UIStrawsBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UIStrawsBoard)
public:
    static constexpr float kCloseAfter = 5.0f; // seconds of game time without interaction

    // Scene data.
    std::vector<engine::Ref<UIStrawsItem>> _uIStrawsItems;
    engine::Ref<UIMove> _uiMove;
    engine::Ref<UIToppingBoard> _uIToppingBoard;

    bool isShow() const { return _isShow; }
    float timeInteractStraws() const { return _timeInteractStraws; }

    // Gives the tiles the types in order; tiles beyond the list are hidden, types beyond the tiles left out.
    void InitUI(const std::vector<TypeStraws>& types);
    // Opening it closes the topping picker when that is open.
    void ToogleShowHide();
    void Hide();
    // Bound to the row's scrolling.
    void OnScroll();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnStrawsSelect();

    bool _isShow = false;
    float _timeInteractStraws = 0.0f;
};
