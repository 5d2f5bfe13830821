/*
 * Runs a panel's entrance and exit: each starts all element animations together, takes the longest
 * duration and hands the completion to one timing tween of that length. Elements run in parallel,
 * so durations of 0.2, 0.5 and 0.3 s give 0.5 s, not their sum.
 */
#include "ui/PanelBase.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "ui/UIElementAnim.h"

void PanelBase::ActiveMe(std::function<void()> callBack) {
    // Comes before Show, so the entrance starts on an active object.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    Show([callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
}

void PanelBase::DeActiveMe(std::function<void()> callBack) {
    // The closure holds this reference instead of the panel itself, because the timing tween may
    // finish after the panel is destroyed.
    engine::Ref<engine::SceneObject> self(gameObject());
    Hide([self, callBack = std::move(callBack)] {
        // The panel may have gone with its scene meanwhile: then there is nothing left to switch off.
        if (engine::SceneObject* o = self.get(); o && o->activeSelf()) o->SetActive(false);
        // Stands outside the check above, so the caller's action runs even if the object is gone
        // or already inactive.
        if (callBack) callBack();
    });
}

void PanelBase::Show(std::function<void()> completion) {
    StartTiming(PlayElements(true), std::move(completion));
}

void PanelBase::Hide(std::function<void()> completion) {
    StartTiming(PlayElements(false), std::move(completion));
}

float PanelBase::PlayElements(bool show) {
    float longest = 0.0f;
    // A copy: an element's tween may touch the list's owner.
    const auto elements = m_elementAnims;
    for (const auto& ref : elements) {
        UIElementAnim* element = ref.get();
        // Empty slots add no time; a panel without elements gets a duration of 0.
        if (!element) continue;
        longest = std::max(longest, element->Duration());
        if (show)
            element->Show();
        else
            element->Hide();
    }
    return longest;
}

void PanelBase::StartTiming(float duration, std::function<void()> completion) {
    // The tween has no setter: it serves purely as a clock for OnComplete.
    engine::Tweens::Value<float>(0.0f, duration, duration, nullptr).OnComplete(std::move(completion));
}
