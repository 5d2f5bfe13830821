/*
 * Lays the colour buttons out in a row and slides the row one slot per click. InitUI() empties the
 * list, AddWater() appends each button, and SetUpUI() then places them and resets the paging
 * buttons. From there the click handlers move _idCenter, the list index of the button in the
 * centre slot, and MoveToPage() slides the rest around it.
 */
#include "gameplay/UIWaterContain.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

void UIWaterContain::InitUI() {
    _allWaters.clear();
}

void UIWaterContain::AddWater(engine::Transform* water) {
    // An object without a RectTransform still takes an empty entry, so it leaves a gap in the row.
    _allWaters.push_back(water ? water->GetComponent<engine::RectTransform>() : nullptr);
}

void UIWaterContain::SetUpUI() {
    _idCenter = 1;
    const int count = static_cast<int>(_allWaters.size());
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* rt = _allWaters[static_cast<std::size_t>(i)].get();
        if (!rt) continue;
        // With a spacing of 300, one button stands at 0, two at -150 and 150, and four at -300, 0,
        // 300 and 600.
        float x = 0.0f;
        if (count == 2)
            x = (i == 0 ? -0.5f : 0.5f) * _space;
        else if (count >= 3)
            x = _space * static_cast<float>(i - 1);
        // A page slide still running would overwrite the position set next.
        engine::Tweens::Kill(rt->transform());
        rt->setAnchoredPosition({x, kButtonY});
    }
    const bool paging = count >= 4;
    if (_btnNext) {
        _btnNext->gameObject()->SetActive(paging);
        if (paging) _btnNext->setInteractable(true);
    }
    if (_btnPrevious) {
        _btnPrevious->gameObject()->SetActive(paging);
        if (paging) _btnPrevious->setInteractable(false);
    }
}

void UIWaterContain::Next_OnClick() {
    _idCenter += 1;
    const int count = static_cast<int>(_allWaters.size());
    // The last page centres the last button but one: with 5 colours _idCenter runs from 1 to 3.
    if (_idCenter == count - 2 && _btnNext) _btnNext->setInteractable(false);
    if (_idCenter != 1 && _btnPrevious) _btnPrevious->setInteractable(true);
    MoveToPage();
}

void UIWaterContain::Previous_OnClick() {
    _idCenter -= 1;
    if (_btnNext) _btnNext->setInteractable(true);
    if (_idCenter == 1 && _btnPrevious) _btnPrevious->setInteractable(false);
    MoveToPage();
}

void UIWaterContain::MoveToPage() {
    for (std::size_t i = 0; i < _allWaters.size(); ++i) {
        engine::RectTransform* rt = _allWaters[i].get();
        if (!rt) continue;
        // A page started while the last one still moves takes over from where the button is.
        engine::Tweens::Kill(rt->transform());
        engine::UITweens::AnchorPosX(rt, _space * (static_cast<float>(i) - static_cast<float>(_idCenter)),
                                     kPageSeconds);
    }
}
