#pragma once
// The topping picker: a scrolling row of fruit and ice tiles sliding in over the in-game screen. It never
// stays open together with the straws picker, and closes by itself 5 s after the last interaction.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "gameplay/TypeTopping.h"

class UIMove;
class UIStrawsBoard;
class UIToppingItem;

class UIToppingBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UIToppingBoard)
public:
    static constexpr float kCloseAfter = 5.0f; // seconds of game time without interaction

    // Scene data.
    std::vector<engine::Ref<UIToppingItem>> _uIToppingItems;
    engine::Ref<UIMove> _uiMove;
    engine::Ref<UIStrawsBoard> _uiStrawsBoard;

    bool isShow() const { return _isShow; }
    float timeInteractTopping() const { return _timeInteractTopping; }

    // Gives the tiles the types in order; tiles beyond the list are hidden, types beyond the tiles left out.
    void InitUI(const std::vector<TypeTopping>& types);
    // Opening it closes the straws picker when that is open.
    void ToogleShowHide();
    void Hide();
    // Bound to the row's scrolling.
    void OnScroll();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSelectTopping();

    bool _isShow = false;
    float _timeInteractTopping = 0.0f;
};
