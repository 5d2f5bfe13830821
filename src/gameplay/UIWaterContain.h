#pragma once
// The colour buttons' pager at the bottom of the in-game screen: three slots in view (left, centre,
// right, `_space` apart); with four or more colours the Next and Previous buttons page one slot at a time.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
} // namespace engine

class UIWaterContain : public engine::Behaviour {
    ENGINE_COMPONENT(UIWaterContain)
public:
    // Scene data.
    float _space = 300.0f;
    engine::Ref<engine::Transform> _cointain;
    engine::Ref<engine::Button> _btnNext;
    engine::Ref<engine::Button> _btnPrevious;

    // Buttons' height in the pager, and how long a page takes.
    static constexpr float kButtonY = -125.0f;
    static constexpr float kPageSeconds = 0.25f;

    engine::Transform* Cointain() const { return _cointain.get(); }
    void InitUI();
    void AddWater(engine::Transform* water);
    void SetUpUI();
    void Next_OnClick();
    void Previous_OnClick();

    int idCenter() const { return _idCenter; }
    const std::vector<engine::Ref<engine::RectTransform>>& allWaters() const { return _allWaters; }

private:
    void MoveToPage();

    std::vector<engine::Ref<engine::RectTransform>> _allWaters;
    int _idCenter = 1;
};
