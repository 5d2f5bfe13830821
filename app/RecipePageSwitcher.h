#pragma once
// The recipe list's pages: one page of tiles shown at a time, arrows to step through them and a dot per
// page. Every change of page tells the selection screen (which asks for an ad there).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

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

    int page() const { return page_; }
    void Show(int page);
    void Next() { Step(+1); }
    void Previous() { Step(-1); }

    void Start() override { Show(page_); }

private:
    void Step(int delta);
    int page_ = 0;
};

} // namespace app
