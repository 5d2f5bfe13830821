#pragma once
// The glass picker: a scrolling row of glass tiles and the tint slider, sliding in over the in-game
// screen. It closes by itself 5 s after the last interaction (opening, scrolling, the slider, a pick).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "gameplay/TypeGlass.h"

class UIGlassItem;
class UIMove;

class UIGlassBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UIGlassBoard)
public:
    static constexpr float kCloseAfter = 5.0f; // seconds of game time without interaction

    // Scene data.
    std::vector<engine::Ref<UIGlassItem>> _uiGlassItems;
    engine::Ref<UIMove> _uiMove;

    bool isShow() const { return _isShow; }
    float timeInteractGlass() const { return _timeInteractGlass; }

    // Gives the tiles the types in order; tiles beyond the list are hidden, types beyond the tiles left out.
    void InitUI(const std::vector<TypeGlass>& types);
    void ToogleShowHide();
    void Hide();
    void Show();
    // Bound to the row's scrolling.
    void OnScroll();
    // Bound to the tint slider: a place on the glass tint gradient.
    void OnSliderChangeValue(float val);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSelectGlass();

    bool _isShow = false;
    float _timeInteractGlass = 0.0f;
};
