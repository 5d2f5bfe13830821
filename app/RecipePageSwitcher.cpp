#include "RecipePageSwitcher.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace app {

void RecipePageSwitcher::Show(int page) {
    const int count = static_cast<int>(pages.size());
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
    if (page_ != before && onPageChanged) onPageChanged();
}

} // namespace app
