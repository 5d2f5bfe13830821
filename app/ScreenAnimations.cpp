#include "ScreenAnimations.h"

#include <algorithm>
#include <string>

#include "RecipePageSwitcher.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/PanelRating.h"
#include "ui/PanelBase.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/PanelSetting.h"
#include "ui/UIFade.h"
#include "ui/UIMove.h"
#include "ui/UIScale.h"

namespace app {

namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// How far a whole screen travels to leave it: the reference canvas's width.
constexpr float kScreenWidth = 1080.0f;
// A side button's trip in from the edge: past its own width and margin.
constexpr float kSideTrip = 320.0f;
// A pop grows from nothing on a curve that arrives fast and settles without overshooting: played
// backwards on the way out, an overshoot would shrink the element past nothing and turn it inside out
// for a moment. The slides, whose overshoot on the way out happens off the screen, do bounce.
constexpr engine::Ease kPopEase = Ease::OutQuart;

// Gives an element animation its curve and time and lists it with the panel's animations.
template <class Anim> Anim* Join(PanelBase& panel, Anim* anim, Ease ease, float duration) {
    anim->_ease = ease;
    anim->m_duration = duration;
    panel.m_elementAnims.push_back(anim);
    return anim;
}

// A slide of `o` between its place as built and that place moved by `offset`.
UIMove* Slide(PanelBase& panel, SceneObject* o, Vector2 offset, float duration, Ease ease) {
    if (!o) return nullptr;
    auto* rect = o->GetComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    auto* move = o->AddComponent<UIMove>();
    move->_showPos = rect->anchoredPosition3D();
    move->_hidePos = move->_showPos + Vector3{offset.x, offset.y, 0.0f};
    return Join(panel, move, ease, duration);
}

// A pop of `o` from nothing to its own size.
UIScale* Pop(PanelBase& panel, SceneObject* o, float duration) {
    if (!o) return nullptr;
    auto* scale = o->AddComponent<UIScale>();
    scale->_showPos = o->transform()->localScale();
    scale->_hidePos = Vector3{0.0f, 0.0f, scale->_showPos.z};
    return Join(panel, scale, kPopEase, duration);
}

// A fade of `o`'s image in from clear to its own colour.
UIFade* FadeIn(PanelBase& panel, SceneObject* o, float duration) {
    if (!o) return nullptr;
    auto* image = o->GetComponent<engine::Image>();
    if (!image) return nullptr;
    auto* fade = o->AddComponent<UIFade>();
    fade->_showValue = image->color;
    fade->_hideValue = image->color;
    fade->_hideValue.a = 0.0f;
    return Join(panel, fade, Ease::OutQuad, duration);
}

void AnimateHome(PanelHome& home) {
    SceneObject* root = home.gameObject();
    // The whole screen comes in from the left (where the recipe list pushes it back to).
    Slide(home, root, {-kScreenWidth, 0.0f}, 0.3f, Ease::OutCubic);
    Slide(home, root->FindChild("LevelBoard"), {0.0f, 260.0f}, 0.22f, Ease::OutBack);
    Slide(home, root->FindChild("CoinBoard"), {0.0f, 260.0f}, 0.26f, Ease::OutBack);
    Slide(home, root->FindChild("Title"), {0.0f, 720.0f}, 0.24f, Ease::OutBack);
    Slide(home, root->FindChild("Subtitle"), {0.0f, 720.0f}, 0.28f, Ease::OutBack);
    // The mode buttons pop one after the other, top to bottom.
    Pop(home, root->FindChild("BtnPlay"), 0.2f);
    Pop(home, root->FindChild("BtnDIY"), 0.25f);
    Pop(home, root->FindChild("BtnBuffet"), 0.3f);
}

void AnimateSelectCocktail(PanelSelectCocktail& select) {
    SceneObject* root = select.gameObject();
    Slide(select, root, {kScreenWidth, 0.0f}, 0.3f, Ease::OutCubic);
    Slide(select, root->FindChild("Header"), {0.0f, 300.0f}, 0.25f, Ease::OutBack);
    Slide(select, root->FindChild("BtnBack"), {-kSideTrip, 0.0f}, 0.25f, Ease::OutBack);
    Pop(select, root->FindChild("BtnPrevious"), 0.25f);
    Pop(select, root->FindChild("BtnNext"), 0.25f);
    // The tiles pop in reading order, a little later each.
    SceneObject* pages = root->FindChild("Pages");
    if (!pages) return;
    auto* switcher = root->GetComponent<RecipePageSwitcher>();
    for (const auto& page : pages->children()) {
        int k = 0;
        for (const auto& tile : page->children())
            Pop(select, tile.get(), 0.14f + 0.02f * static_cast<float>(std::min(k++, 8)));
        // Each page slides in from the side it is turned from; the switcher sets which side.
        if (!switcher) continue;
        auto* rect = page->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        auto* move = page->AddComponent<UIMove>();
        move->_showPos = move->_hidePos = rect->anchoredPosition3D();
        move->_ease = Ease::OutCubic;
        move->m_duration = kPageTurnSeconds;
        switcher->slides.push_back(move);
    }
    if (switcher) switcher->slideDistance = kScreenWidth;
}

void AnimateInGame(PanelInGame& inGame) {
    SceneObject* root = inGame.gameObject();
    // The colour buttons rise from below; the side buttons come in from their edges.
    Slide(inGame, root->FindChild("HideUI/WaterPager"), {0.0f, -460.0f}, 0.3f, Ease::OutBack);
    Slide(inGame, root->FindChild("HideUI/BtnBack"), {-kSideTrip, 0.0f}, 0.22f, Ease::OutBack);
    Slide(inGame, root->FindChild("HideUI/BtnSetting"), {kSideTrip, 0.0f}, 0.22f, Ease::OutBack);
    Slide(inGame, root->FindChild("BtnCamera"), {kSideTrip, 0.0f}, 0.24f, Ease::OutBack);
    Slide(inGame, root->FindChild("HideUI/BtnGlass"), {kSideTrip, 0.0f}, 0.24f, Ease::OutBack);
    Slide(inGame, root->FindChild("HideUI/BtnStraws"), {kSideTrip, 0.0f}, 0.27f, Ease::OutBack);
    Slide(inGame, root->FindChild("HideUI/BtnStraws2"), {kSideTrip, 0.0f}, 0.27f, Ease::OutBack);
    Slide(inGame, root->FindChild("HideUI/BtnTopping"), {kSideTrip, 0.0f}, 0.3f, Ease::OutBack);
}

// A card over a dimmed screen: the dim fades in while the card pops.
void AnimateCard(PanelBase& panel) {
    SceneObject* root = panel.gameObject();
    FadeIn(panel, root->FindChild("Dim"), 0.2f);
    Pop(panel, root->FindChild("Card"), 0.25f);
}

} // namespace

void AnimateScreens(SceneObject* managerObject) {
    if (!managerObject) return;
    if (auto* home = managerObject->GetComponentInChildren<PanelHome>(true)) AnimateHome(*home);
    if (auto* select = managerObject->GetComponentInChildren<PanelSelectCocktail>(true))
        AnimateSelectCocktail(*select);
    if (auto* inGame = managerObject->GetComponentInChildren<PanelInGame>(true)) AnimateInGame(*inGame);
    if (auto* setting = managerObject->GetComponentInChildren<PanelSetting>(true)) AnimateCard(*setting);
    if (auto* rating = managerObject->GetComponentInChildren<PanelRating>(true)) AnimateCard(*rating);
}

} // namespace app
