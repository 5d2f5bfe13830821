#pragma once
// A full screen of the game. It is shown exactly while its scene object is active. Showing activates the
// object at once and plays every element animation's entrance; hiding plays every exit and deactivates
// the object once the longest of them has had its time. The completion action runs at that moment.
//
// The timing is a plain-value tween of its own: nothing cancels it, so a show asked for while an earlier
// hide is still timing does not stop that hide.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "ui/IActive.h"

class UIElementAnim;

class PanelBase : public engine::Behaviour, public IActive {
public:
    // Scene data: the animated elements, on this object or below it.
    std::vector<engine::Ref<UIElementAnim>> m_elementAnims;

    void ActiveMe(std::function<void()> callBack = {}) override;
    void DeActiveMe(std::function<void()> callBack = {}) override;

private:
    void Show(std::function<void()> completion);
    void Hide(std::function<void()> completion);
    // Plays every element (entrance or exit) and answers the longest duration among them.
    float PlayElements(bool show);
    static void StartTiming(float duration, std::function<void()> completion);
};
