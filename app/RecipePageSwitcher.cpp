/*
 * Shows one page of a list at a time and, when an arrow steps through it, slides the old page out
 * while the new one comes in. Show does the switching, the dots and the arrows at once; Step
 * compares page_ before and after it, and Turn then puts the old page back on for its slide, with
 * a delayed call to switch it off.
 */
#include "RecipePageSwitcher.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIMove.h"
#include "ui/UIScale.h"

namespace app {

void RecipePageSwitcher::Show(int page) {
    const int count = static_cast<int>(pages.size());
    // With no pages the clamp's upper bound would be -1, below its lower one, so page_ is set to 0
    // and both arrows go dead.
    page_ = count == 0 ? 0 : std::clamp(page, 0, count - 1);
    for (int i = 0; i < count; ++i)
        if (pages[static_cast<std::size_t>(i)]) pages[static_cast<std::size_t>(i)]->SetActive(i == page_);
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i]) dots[i]->sprite = static_cast<int>(i) == page_ ? dotActiveSprite : dotSprite;
    if (next) next->setInteractable(page_ + 1 < count);
    if (previous) previous->setInteractable(page_ > 0);
}

void RecipePageSwitcher::Step(int delta) {
    const int before = page_;
    Show(page_ + delta);
    // At either end Show clamps back to the same page: nothing slides and onPageChanged stays
    // silent.
    if (page_ == before) return;
    Turn(before, page_, delta > 0 ? 1.0f : -1.0f);
    if (onPageChanged) onPageChanged();
}

UIMove* RecipePageSwitcher::SlideOf(int page) const {
    const auto i = static_cast<std::size_t>(page);
    return page >= 0 && i < slides.size() && i < pages.size() && pages[i] ? slides[i].get() : nullptr;
}

void RecipePageSwitcher::Turn(int from, int to, float direction) {
    UIMove* out = SlideOf(from);
    UIMove* in = SlideOf(to);
    // Without a slide for both pages, the cut Show has just made stands.
    if (!out || !in) return;
    engine::SceneObject* leaving = pages[static_cast<std::size_t>(from)].get();
    engine::SceneObject* coming = pages[static_cast<std::size_t>(to)].get();
    // A tile that missed the screen's entrance (its page was off then) may still stand shrunk from the
    // exit before: it comes in at its own size.
    for (UIScale* tile : coming->GetComponentsInChildren<UIScale>(true))
        if (!tile->Tweener().IsPlaying()) tile->transform()->setLocalScale(tile->_ShowPos());
    leaving->SetActive(true); // on until it is out of sight
    // From page 0 to 1 the direction is +1: page 0 leaves toward -slideDistance while page 1
    // starts at +slideDistance.
    out->_hidePos = out->_ShowPos() + engine::Vector3{-direction * slideDistance, 0.0f, 0.0f};
    out->Hide();
    in->_hidePos = in->_ShowPos() + engine::Vector3{direction * slideDistance, 0.0f, 0.0f};
    in->Show();
    engine::Ref<RecipePageSwitcher> self(this);
    engine::Ref<engine::SceneObject> page(leaving);
    engine::Tweens::DelayedCall(out->Duration(), [self, page, from] {
        // Turned back to meanwhile: it stays.
        if (self && page && self->page_ != from) page->SetActive(false);
    });
}

} // namespace app
