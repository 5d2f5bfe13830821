#pragma once
// The recipe list's pages: one page of tiles shown at a time, arrows to step through them and a dot per
// page. Every change of page tells the selection screen (which asks for an ad there).
//
// With a slide for each page, an arrow turns the page: the old page slides out to one side while the new
// one comes in from the other, and the old page switches off once it is out. Show cuts to a page.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class UIMove;

namespace engine {
class Button;
class Image;
class SceneObject;
class Sprite;
} // namespace engine

namespace app {

class RecipePageSwitcher : public engine::Behaviour {
    ENGINE_COMPONENT(RecipePageSwitcher)
public:
    // Scene data.
    std::vector<engine::Ref<engine::SceneObject>> pages;
    std::vector<engine::Ref<engine::Image>> dots;
    std::shared_ptr<engine::Sprite> dotSprite, dotActiveSprite;
    engine::Ref<engine::Button> next, previous;
    std::function<void()> onPageChanged;
    // Each page's slide, in the order of `pages` (none: the pages cut), and how far a page travels to
    // leave the screen, in canvas units.
    std::vector<engine::Ref<UIMove>> slides;
    float slideDistance = 1080.0f;

    int page() const { return page_; }
    void Show(int page);
    void Next() { Step(+1); }
    void Previous() { Step(-1); }

    void Start() override { Show(page_); }

private:
    void Step(int delta);
    // Slides page `from` out and page `to` in, moving towards the side `direction` (+1: to the left).
    void Turn(int from, int to, float direction);
    UIMove* SlideOf(int page) const;
    int page_ = 0;
};

} // namespace app
