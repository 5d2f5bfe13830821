// The screens' entrances and exits in the real game: each panel's elements are on their way part-way
// through, and exactly in place (or exactly gone) when the panel's time is up; a panel going out stays
// until its elements have left; a page turn slides the tiles; a tap on the screen coming in lands while
// the one going out is still leaving. Frames from the middle of each change are written to
// <build>/screens/anim_*.png for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "RecipePageSwitcher.h"
#include "ScreenAnimations.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GamePlayController.h"
#include "services/PanelRating.h"
#include "ui/PanelBase.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/PanelSetting.h"
#include "ui/UIFade.h"
#include "ui/UIManager.h"
#include "ui/UIMove.h"
#include "ui/UIScale.h"

using namespace engine;

namespace {

bool Near(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
           std::fabs(a.a - b.a) < 1e-3f;
}

// Where an element stands against its two ends.
enum class Place { Shown, Hidden, Between };

Place PlaceOf(UIElementAnim* e) {
    Vector3 now, hide, show;
    if (auto* m = dynamic_cast<UIMove*>(e)) {
        now = m->gameObject()->GetComponent<RectTransform>()->anchoredPosition3D();
        hide = m->_HidePos();
        show = m->_ShowPos();
    } else if (auto* s = dynamic_cast<UIScale*>(e)) {
        now = s->transform()->localScale();
        hide = s->_HidePos();
        show = s->_ShowPos();
    } else if (auto* f = dynamic_cast<UIFade*>(e)) {
        const Color c = f->gameObject()->GetComponent<Image>()->color;
        if (Near(c, f->_showValue)) return Place::Shown;
        if (Near(c, f->_hideValue)) return Place::Hidden;
        return Place::Between;
    }
    if (Near(now, show)) return Place::Shown;
    if (Near(now, hide)) return Place::Hidden;
    return Place::Between;
}

// The elements of a panel that play (their object is on), and the panel's time: the longest of all.
std::vector<UIElementAnim*> Playing(PanelBase* panel) {
    std::vector<UIElementAnim*> out;
    for (const auto& ref : panel->m_elementAnims)
        if (UIElementAnim* e = ref.get(); e && e->gameObject()->activeInHierarchy()) out.push_back(e);
    return out;
}
float Longest(PanelBase* panel) {
    float longest = 0.0f;
    for (const auto& ref : panel->m_elementAnims)
        if (ref) longest = std::max(longest, ref->Duration());
    return longest;
}
int CountAt(const std::vector<UIElementAnim*>& elements, Place place) {
    int n = 0;
    for (UIElementAnim* e : elements)
        n += PlaceOf(e) == place;
    return n;
}
// Frames of 1/60 s until `seconds` have passed, as the tweens count them.
int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
}

class ScreenAnimationsTest : public GameDriver {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Launch());
        std::filesystem::create_directories(pictures);
    }
    template <class T> static T* Panel() { return UIManager::I()->Get<T>(); }
    template <class T> static bool Shown() { return Panel<T>()->gameObject()->activeInHierarchy(); }

    // Presses and releases on a UI object; returns once the click has been handled, on that frame.
    void Click(const char* name) {
        SceneObject* o = SceneObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        ScriptedInput::Tap(CentreOf(o), 2);
        engine.RunFrames(3);
    }
    void Frame(const std::string& name) {
        const std::string path = pictures + "/anim_" + name + ".png";
        EXPECT_TRUE(engine.Module<Renderer>().SaveScreenshot(path)) << path;
    }

    // Follows a change from one panel to another frame by frame from the click that started it: the
    // incoming panel's elements are all under way part-way through and all shown when its time is up;
    // the outgoing panel stays on until its own time is up, its elements then all at their hidden ends.
    template <class In, class Out> void FollowChange(const char* button, const std::string& pictureName) {
        PanelBase* in = Panel<In>();
        PanelBase* out = Panel<Out>();
        ASSERT_TRUE(Shown<Out>());
        const int outFrames = FramesFor(Longest(out));
        const int inFrames = FramesFor(Longest(in));
        ASSERT_GT(outFrames, 0) << "the outgoing screen has no exit";
        ASSERT_GT(inFrames, 0) << "the incoming screen has no entrance";
        const std::vector<UIElementAnim*> leaving = Playing(out);
        ASSERT_NO_FATAL_FAILURE(Click(button));
        ASSERT_TRUE(Shown<In>());
        const std::vector<UIElementAnim*> coming = Playing(in);
        ASSERT_FALSE(coming.empty());
        for (int f = 1; f <= std::max(inFrames, outFrames) + 1; ++f) {
            engine.RunFrames(1);
            // A quarter, half and three quarters of the way.
            for (int q = 1; q <= 3; ++q)
                if (f == inFrames * q / 4) Frame(pictureName + "_" + std::to_string(q));
            // Each element of the coming screen is on its way half-way through its time, and exactly in
            // place when its time is up.
            for (UIElementAnim* e : coming) {
                const int own = FramesFor(e->Duration());
                if (f == own / 2) {
                    EXPECT_EQ(PlaceOf(e), Place::Between) << e->gameObject()->name() << " frame " << f;
                }
                if (f == own) {
                    EXPECT_EQ(PlaceOf(e), Place::Shown) << e->gameObject()->name() << " frame " << f;
                }
            }
            if (f < outFrames) {
                EXPECT_TRUE(Shown<Out>()) << "frame " << f << ": gone before its elements have left";
            }
            if (f == outFrames) {
                EXPECT_FALSE(Shown<Out>()) << "frame " << f;
                for (UIElementAnim* e : leaving) {
                    if (dynamic_cast<UIFade*>(e))
                        continue; // a fade has no exit: its image goes with the panel
                    EXPECT_EQ(PlaceOf(e), Place::Hidden) << e->gameObject()->name();
                }
            }
        }
        EXPECT_EQ(CountAt(coming, Place::Shown), static_cast<int>(coming.size()));
    }

    std::string pictures = std::string(BRIMFUL_TEST_BINARY_DIR) + "/screens";
};

// Every panel animates, every element within the screens' limit and no element of a panel outlasts it.
TEST_F(ScreenAnimationsTest, EveryPanelHasElementsWithinTheLimit) {
    PanelBase* panels[] = {Panel<PanelHome>(), Panel<PanelSelectCocktail>(), Panel<PanelInGame>(),
                           Panel<PanelSetting>(), Panel<PanelRating>()};
    for (PanelBase* panel : panels) {
        SCOPED_TRACE(panel->gameObject()->name());
        ASSERT_GE(panel->m_elementAnims.size(), 2u);
        for (const auto& e : panel->m_elementAnims) {
            ASSERT_TRUE(e);
            EXPECT_GT(e->Duration(), 0.0f) << e->gameObject()->name();
            EXPECT_LE(e->Duration(), app::kPanelAnimSeconds) << e->gameObject()->name();
            // Below the panel, so it goes when the panel goes.
            EXPECT_TRUE(e->gameObject() == panel->gameObject() ||
                        e->gameObject()->IsChildOf(panel->gameObject()))
                << e->gameObject()->name();
        }
    }
    // The home screen's buttons pop one after another.
    auto duration = [](const char* name) {
        return SceneObject::Find(name)->GetComponent<UIScale>()->Duration();
    };
    EXPECT_LT(duration("BtnPlay"), duration("BtnDIY"));
    EXPECT_LT(duration("BtnDIY"), duration("BtnBuffet"));
}

TEST_F(ScreenAnimationsTest, HomeToRecipesAndBackAnimateBothWays) {
    // The launch has let the home screen's entrance finish: everything in place.
    const auto home = Playing(Panel<PanelHome>());
    EXPECT_EQ(CountAt(home, Place::Shown), static_cast<int>(home.size()));
    {
        SCOPED_TRACE("Play");
        ASSERT_NO_FATAL_FAILURE((FollowChange<PanelSelectCocktail, PanelHome>("BtnPlay", "home_to_recipes")));
    }
    {
        SCOPED_TRACE("Back");
        ASSERT_NO_FATAL_FAILURE((FollowChange<PanelHome, PanelSelectCocktail>("BtnBack", "recipes_to_home")));
    }
}

TEST_F(ScreenAnimationsTest, RecipeToGameAndBackAnimateBothWays) {
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
    {
        SCOPED_TRACE("recipe");
        ASSERT_NO_FATAL_FAILURE(
            (FollowChange<PanelInGame, PanelSelectCocktail>("Recipe0", "recipes_to_game")));
    }
    engine.RunFrames(30);
    {
        SCOPED_TRACE("back");
        ASSERT_NO_FATAL_FAILURE(
            (FollowChange<PanelSelectCocktail, PanelInGame>("BtnBack", "game_to_recipes")));
    }
}

TEST_F(ScreenAnimationsTest, TheSettingsCardPopsOverADimThatFadesInAndLeavesTheSameWay) {
    ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe0", 30));
    PanelBase* setting = Panel<PanelSetting>();
    const int frames = FramesFor(Longest(setting));
    ASSERT_NO_FATAL_FAILURE(Click("BtnSetting"));
    ASSERT_TRUE(Shown<PanelSetting>());
    SceneObject* card = setting->gameObject()->FindChild("Card");
    Image* dim = setting->gameObject()->FindChild("Dim")->GetComponent<Image>();
    auto* pop = card->GetComponent<UIScale>();
    auto* fade = dim->gameObject()->GetComponent<UIFade>();
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(fade, nullptr);
    engine.RunFrames(frames / 2);
    Frame("settings_in");
    const float scale = card->transform()->localScale().x;
    EXPECT_GT(scale, pop->_HidePos().x);
    EXPECT_LT(scale, 1.2f);
    EXPECT_GT(dim->color.a, 0.0f);
    EXPECT_LT(dim->color.a, fade->_showValue.a);
    engine.RunFrames(frames - frames / 2);
    EXPECT_TRUE(Near(card->transform()->localScale(), pop->_ShowPos()));
    EXPECT_TRUE(Near(dim->color, fade->_showValue));
    // Out: the card shrinks back while the dim stays, and the screen goes once the card has.
    ASSERT_NO_FATAL_FAILURE(Click("BtnClose"));
    engine.RunFrames(frames / 2);
    Frame("settings_out");
    EXPECT_TRUE(Shown<PanelSetting>());
    EXPECT_LT(card->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(Near(dim->color, fade->_showValue));
    engine.RunFrames(frames - frames / 2 - 1);
    EXPECT_TRUE(Shown<PanelSetting>());
    engine.RunFrames(1);
    EXPECT_FALSE(Shown<PanelSetting>());
    EXPECT_TRUE(Near(card->transform()->localScale(), pop->_HidePos()));
    // Shown again, it pops in from the start, the dim from clear.
    ASSERT_NO_FATAL_FAILURE(Click("BtnSetting"));
    EXPECT_TRUE(Near(dim->color, fade->_hideValue));
    engine.RunFrames(frames);
    EXPECT_TRUE(Near(card->transform()->localScale(), pop->_ShowPos()));
}

TEST_F(ScreenAnimationsTest, APageTurnSlidesTheTilesAcrossAndSwitchesTheOldPageOffOnceOut) {
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
    auto* switcher = Panel<PanelSelectCocktail>()->gameObject()->GetComponent<app::RecipePageSwitcher>();
    ASSERT_NE(switcher, nullptr);
    ASSERT_GE(switcher->pages.size(), 2u);
    SceneObject* page0 = switcher->pages[0].get();
    SceneObject* page1 = switcher->pages[1].get();
    auto x = [](SceneObject* page) { return page->GetComponent<RectTransform>()->anchoredPosition().x; };
    const int frames = FramesFor(app::kPageTurnSeconds);
    struct Turn {
        const char* arrow;
        SceneObject* from;
        SceneObject* to;
        float leavesTowards; // the side the old page leaves to
    };
    for (const Turn& t : {Turn{"BtnNext", page0, page1, -1.0f}, Turn{"BtnPrevious", page1, page0, 1.0f}}) {
        SCOPED_TRACE(t.arrow);
        ASSERT_NO_FATAL_FAILURE(Click(t.arrow));
        engine.RunFrames(frames / 2);
        Frame(std::string("page_turn_") + t.arrow);
        // Both pages on, the old one part-way out to its side, the new one part-way in from the other.
        ASSERT_TRUE(t.from->activeSelf());
        ASSERT_TRUE(t.to->activeSelf());
        EXPECT_GT(x(t.from) * t.leavesTowards, 100.0f);
        EXPECT_LT(x(t.from) * t.leavesTowards, switcher->slideDistance);
        EXPECT_LT(x(t.to) * t.leavesTowards, -10.0f);
        EXPECT_GT(x(t.to) * t.leavesTowards, -switcher->slideDistance);
        engine.RunFrames(frames - frames / 2);
        EXPECT_FALSE(t.from->activeSelf());
        EXPECT_TRUE(t.to->activeSelf());
        EXPECT_FLOAT_EQ(x(t.to), 0.0f);
    }
    // Turned and turned straight back: the first page stays, in place.
    ASSERT_NO_FATAL_FAILURE(Click("BtnNext"));
    engine.RunFrames(3);
    ASSERT_NO_FATAL_FAILURE(Click("BtnPrevious"));
    engine.RunFrames(frames + 2);
    EXPECT_TRUE(page0->activeSelf());
    EXPECT_FALSE(page1->activeSelf());
    EXPECT_FLOAT_EQ(x(page0), 0.0f);
    EXPECT_EQ(switcher->page(), 0);
}

// Panels take taps while they animate: a recipe tapped while the home screen is still leaving starts
// that recipe.
TEST_F(ScreenAnimationsTest, TheScreenComingInTakesTapsWhileTheOneGoingOutIsLeaving) {
    ASSERT_NO_FATAL_FAILURE(Click("BtnDIY"));
    // Two thirds of the way the list has all but arrived (a finger follows what it sees; one that
    // pressed on a tile still flying in would let go beside it).
    engine.RunFrames(FramesFor(app::kPanelAnimSeconds) * 2 / 3 - 3);
    ASSERT_NO_FATAL_FAILURE(Click("Recipe1"));
    ASSERT_TRUE(Shown<PanelHome>()); // still leaving
    EXPECT_TRUE(GamePlayController::I()->isPlay());
    EXPECT_TRUE(Shown<PanelInGame>());
    engine.RunFrames(FramesFor(app::kPanelAnimSeconds) + 1);
    EXPECT_FALSE(Shown<PanelHome>());
    EXPECT_FALSE(Shown<PanelSelectCocktail>());
}

} // namespace
