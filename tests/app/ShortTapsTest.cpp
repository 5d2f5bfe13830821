// Short taps in the real game: a press and its release that reach the game between the same two frames
// (an instant mouse click, a quick touch) act on what is under them, for every kind of button on every
// screen and for each picker's tiles; and a swipe on the glass row, however its events fall into
// frames, scrolls the row and neither picks a glass nor closes the picker.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameDriver.h"
#include "engine/render/Screen.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/Services.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "gameplay/BGController.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassController.h"
#include "gameplay/GlassDecor.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/ToppingBase.h"
#include "services/AdsManager.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/PanelSetting.h"
#include "ui/ToogleSoundHaptic.h"
#include "ui/UICameraPopUp.h"
#include "ui/UIGlassBoard.h"
#include "ui/UIGlassItem.h"
#include "ui/UIManager.h"
#include "ui/UIStrawsBoard.h"
#include "ui/UIStrawsItem.h"
#include "ui/UIToppingBoard.h"
#include "ui/UIToppingItem.h"

using namespace engine;

namespace {

// Plays the running game through scripted input and checks that presses, releases and drags act
// correctly even when they share a frame. The fixture's helpers turn a scene object into a screen
// point, queue mouse or touch events there and then step the engine. Each test first goes from the
// home screen into a game, then compares state read from the controllers, boards and ad services
// before and after the input. The pointer kind is the test parameter, so the same test bodies run
// once with a mouse and once with a finger.
enum class Pointer { Mouse, Finger };

class ShortTapsTest : public GameDriver, public ::testing::WithParamInterface<Pointer> {
protected:
    void SetUp() override {
        recipe.WaterColors = {Color(1.0f, 0.2f, 0.2f, 1.0f), Color(0.2f, 0.4f, 1.0f, 1.0f)};
        recipe.Glass = TypeGlass::Glass_1; // unlocked from the start
        // A fatal assertion inside a helper leaves just that helper, so calls to such helpers are
        // wrapped to make the caller stop too instead of going on with a half-prepared game.
        ASSERT_NO_FATAL_FAILURE(Launch());
        Preferences::SetInt("IS_FIRST_PLAY", 1); // past the first-play tutorial
    }

    // Press and release at `at`, both queued for the same frame, then `after` frames.
    void Instant(Vector2 at, int after) {
        // Neither call names a frame, so press and release are queued together. They take effect
        // when the engine steps, which is why RunFrames comes after both.
        if (GetParam() == Pointer::Mouse) {
            ScriptedInput::MouseDown(0, at);
            ScriptedInput::MouseUp(0);
        } else {
            // The id ties the events together: the release, and the moves in Swipe, must carry the
            // same 7 to belong to this touch.
            ScriptedInput::TouchDown(7, at);
            ScriptedInput::TouchUp(7);
        }
        engine.RunFrames(after);
    }
    void Instant(SceneObject* o, int after = 40) {
        ASSERT_NE(o, nullptr);
        // The tap goes to a screen point, not to the object itself, so with a hidden target it
        // would land on whatever else lies there and the later checks would mislead.
        ASSERT_TRUE(o->activeInHierarchy()) << o->name();
        Instant(CentreOf(o), after);
    }
    // A swipe from `from` through `via` to `to`: press, moves and release queued for the frames given
    // (all 0: every event between the same two frames).
    void Swipe(Vector2 from, Vector2 to, int moveFrame, int upFrame) {
        const int steps = 4;
        if (GetParam() == Pointer::Mouse)
            ScriptedInput::MouseDown(0, from);
        else
            ScriptedInput::TouchDown(7, from);
        // Starts at 1 because the press already stands at `from`. The moves fall at 0.25, 0.5,
        // 0.75 and 1 of the way, so the last is at `to`, and the release, which takes no position,
        // happens there.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            const Vector2 p = from + (to - from) * t;
            // With moveFrame 1 the four moves go to frames 1, 2, 3 and 4, and an upFrame of 6
            // releases after them. With 0 they all share frame 0. Keep upFrame at or after the
            // last move's frame.
            const int frame = moveFrame == 0 ? 0 : moveFrame + i - 1;
            if (GetParam() == Pointer::Mouse)
                ScriptedInput::MouseMove(p, frame);
            else
                ScriptedInput::TouchMove(7, p, frame);
        }
        if (GetParam() == Pointer::Mouse)
            ScriptedInput::MouseUp(0, upFrame);
        else
            ScriptedInput::TouchUp(7, upFrame);
        // The count includes the wait for the release, so an upFrame of 6 runs 16 frames, leaving
        // ten to handle it.
        engine.RunFrames(upFrame + 10);
    }

    // From the home screen to a DIY game of the test's recipe, with instant taps only.
    void ToTheGame() {
        ASSERT_NO_FATAL_FAILURE(Instant(SceneObject::Find("BtnDIY")));
        ASSERT_TRUE(Shown<PanelSelectCocktail>());
        // The test's recipe goes in through the controller directly, without a tap on a tile of
        // the recipe list.
        GamePlayController::I()->SelectMode(TypeMode::DIY);
        GamePlayController::I()->SelectCocktail(&recipe);
        engine.RunFrames(5);
        ASSERT_TRUE(Shown<PanelInGame>());
    }

    template <class P> static bool Shown() {
        return UIManager::I()->Get<P>()->gameObject()->activeInHierarchy();
    }
    static PanelInGame* InGame() { return UIManager::I()->Get<PanelInGame>(); }
    static UIGlassBoard* GlassBoard() { return InGame()->UIGlassBoard(); }
    static UIStrawsBoard* StrawsBoard() { return InGame()->UIStrawsBoard(); }
    static UIToppingBoard* ToppingBoard() { return InGame()->UIToppingBoard(); }
    static GlassBase* Glass() { return GlassController::I()->curGlass(); }
    // The first tile of the glass row whose glass is unlocked and not on the counter, or locked.
    static UIGlassItem* GlassTile(bool locked) {
        for (const auto& item : GlassBoard()->_uiGlassItems) {
            if (!item->gameObject()->activeSelf() || !item->so()) continue;
            // The lock is read from the tile's ad object: active means locked, while a tile
            // without one counts as unlocked.
            const bool isLocked = item->_goAds && item->_goAds->activeSelf();
            // An unlocked tile showing the current glass is passed over, because picking it would
            // leave CurGlass unchanged and a test could not tell that the tap worked.
            if (isLocked == locked && (locked || item->typeGlass() != GlassController::I()->CurGlass()))
                return item.get();
        }
        return nullptr;
    }
    // Tests the centre alone, since that is where Instant taps; a tile partly cut off by the
    // screen edge still passes.
    static bool Visible(SceneObject* o) {
        const Rect r = o->GetComponent<RectTransform>()->screenRect();
        const Vector2 c = r.center();
        return c.x > 0 && c.x < Screen::width() && c.y > 0 && c.y < Screen::height();
    }
    // Scrolls the glass row so that `tile` sits in view.
    void ScrollGlassRowTo(UIGlassItem* tile) {
        auto* scroll = GlassBoard()->gameObject()->GetComponentInChildren<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        // Visibility is checked before each move, so a tile already in view leaves the row where
        // it is. Otherwise the position goes up by a tenth at a time, with two frames for each to
        // take effect.
        for (float n = 0.0f; n <= 1.0f && !Visible(tile->gameObject()); n += 0.1f) {
            scroll->setHorizontalNormalizedPosition(n);
            engine.RunFrames(2);
        }
        ASSERT_TRUE(Visible(tile->gameObject()));
    }

    CocktailInfoSO recipe;
};

TEST_P(ShortTapsTest, EveryKindOfButtonActsOnAnInstantTap) {
    // The home screen's mode buttons and the in-game screen's side buttons, pop-up, settings card and
    // pickers, each tapped with a press and release between the same two frames.
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    GlassController* glasses = GlassController::I();
    BGController* bg = BGController::I();
    ASSERT_NE(bg, nullptr);
    // The target is a function because it must be looked up when its step comes: earlier steps
    // open the screen or picker it belongs to.
    struct Step {
        const char* what;
        std::function<SceneObject*()> target;
        std::function<void()> before; // noted before the tap
        std::function<bool()> acted;  // after it
    };
    // These locals carry values from a step's `target` or `before` to its `acted`. The lambdas
    // hold them by reference, so they must outlive the table.
    TypeGlass glassBefore{};
    bool bgBefore = false, soundBefore = false;
    float tintBefore = 0.0f;
    int toppingsBefore = 0;
    UIGlassItem* pick = nullptr;
    auto none = [] {};
    auto named = [](const char* name) { return [name] { return SceneObject::Find(name); }; };
    auto toggle = [] {
        for (auto* t : FindObjectsOfType<ToogleSoundHaptic>())
            if (t->gameObject()->name() == "ToggleSound") return t;
        // The cast gives both returns the same pointer type; a bare nullptr would break the
        // lambda's return type deduction.
        return static_cast<ToogleSoundHaptic*>(nullptr);
    };
    // The steps form one chain, each starting from the screen the one before left behind: the
    // glass picker must be open before a tile is tapped, and the settings card before its toggle.
    // A step added or moved must leave the state the next one expects.
    const Step steps[] = {
        {"the glass button opens its picker", named("BtnGlass"), none, [] { return GlassBoard()->isShow(); }},
        {"an unlocked glass tile", [&] { return (pick = GlassTile(false)) ? pick->gameObject() : nullptr; },
         [&] { glassBefore = glasses->CurGlass(); },
         [&] {
             return glasses->CurGlass() == pick->typeGlass() && glassBefore != pick->typeGlass() &&
                    GlassBoard()->isShow();
         }},
        {"the tint slider",
         [] { return GlassBoard()->gameObject()->GetComponentInChildren<Slider>()->gameObject(); },
         [&] { tintBefore = GlassBoard()->gameObject()->GetComponentInChildren<Slider>()->value(); },
         [&] {
             // The tap lands on the slider's centre, so this works as long as the value did not
             // already match that spot.
             const float v = GlassBoard()->gameObject()->GetComponentInChildren<Slider>()->value();
             return v != tintBefore && GlassBoard()->isShow();
         }},
        {"the glass button closes its picker", named("BtnGlass"), none,
         [] { return !GlassBoard()->isShow(); }},
        {"the straws button opens its picker", named("BtnStraws2"), none,
         [] { return StrawsBoard()->isShow(); }},
        {"a straw tile", [] { return StrawsBoard()->_uIStrawsItems[2]->gameObject(); }, none,
         [] { return Glass()->glassDecor()->currentDecor() != nullptr && StrawsBoard()->isShow(); }},
        {"the topping button swaps the pickers", named("BtnTopping"), none,
         [] { return ToppingBoard()->isShow() && !StrawsBoard()->isShow(); }},
        {"a topping tile", [] { return ToppingBoard()->_uIToppingItems[1]->gameObject(); },
         [&] { toppingsBefore = static_cast<int>(FindObjectsOfType<ToppingBase>().size()); },
         [&] {
             // Exactly one more topping is required, so a tap handled twice fails as surely as one
             // that was lost.
             return static_cast<int>(FindObjectsOfType<ToppingBase>().size()) == toppingsBefore + 1 &&
                    ToppingBoard()->isShow();
         }},
        {"the camera button opens its pop-up", named("BtnCamera"), none,
         [] { return InGame()->_uICameraPopUp->gameObject()->activeSelf(); }},
        {"the pop-up's background button", named("BtnUseCam"), [&] { bgBefore = bg->IsUseBGByCam(); },
         [&] { return bg->IsUseBGByCam() != bgBefore; }},
        {"the pop-up's interface button hides the interface", named("BtnShowHideUI"), none,
         [] { return !InGame()->_hideUI->activeSelf(); }},
        {"and shows it again", named("BtnShowHideUI"), none, [] { return InGame()->_hideUI->activeSelf(); }},
        {"the settings button", named("BtnSetting"), none, [] { return Shown<PanelSetting>(); }},
        {"a settings toggle", [&] { return toggle() ? toggle()->gameObject() : nullptr; },
         [&] { soundBefore = toggle()->isOn(); }, [&] { return toggle()->isOn() != soundBefore; }},
        {"the settings card's close button", named("BtnClose"), none, [] { return !Shown<PanelSetting>(); }},
        {"the back button",
         [] { return InGame()->gameObject()->transform()->Find("HideUI/BtnBack")->gameObject(); }, none,
         [] { return Shown<PanelSelectCocktail>(); }},
        {"the recipe list's back button",
         [] {
             // Looked up under its own panel because the in-game panel has a BtnBack too, and a
             // search by name alone could return that one.
             return UIManager::I()->Get<PanelSelectCocktail>()->transform()->Find("BtnBack")->gameObject();
         },
         none, [] { return Shown<PanelHome>(); }},
        {"a mode button of the home screen", named("BtnDIY"), none,
         [] { return Shown<PanelSelectCocktail>(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Resolved before `before` runs, as the glass tile's lookup also sets `pick`, which its
        // `acted` reads.
        SceneObject* target = s.target();
        ASSERT_NE(target, nullptr);
        s.before();
        ASSERT_NO_FATAL_FAILURE(Instant(target));
        EXPECT_TRUE(s.acted());
    }
}

TEST_P(ShortTapsTest, ALockedGlassTileAsksForTheRewardedAdAndThePickerStaysOpen) {
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    ASSERT_NO_FATAL_FAILURE(Instant(SceneObject::Find("BtnGlass")));
    UIGlassItem* locked = GlassTile(true);
    ASSERT_NE(locked, nullptr) << "the glass table has no locked glass";
    ASSERT_NO_FATAL_FAILURE(ScrollGlassRowTo(locked));
    const TypeGlass before = GlassController::I()->CurGlass();
    // Runs 5 frames instead of the default 40, to look at the ad soon after the tap.
    ASSERT_NO_FATAL_FAILURE(Instant(locked->gameObject(), 5));
    const auto& shown = Services::LocalAds().shown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->format, AdFormat::Rewarded);
    EXPECT_EQ(shown->placement, "unlock_glass");
    EXPECT_TRUE(GlassBoard()->isShow());
    EXPECT_EQ(GlassController::I()->CurGlass(), before); // not until the reward
}

TEST_P(ShortTapsTest, ASwipeOnTheGlassRowScrollsItPicksNothingAndKeepsThePickerOpen) {
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    ASSERT_NO_FATAL_FAILURE(Instant(SceneObject::Find("BtnGlass")));
    auto* scroll = GlassBoard()->gameObject()->GetComponentInChildren<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const auto& items = GlassBoard()->_uiGlassItems;
    // The swipes along the row press on tile 2 and release over tile 0, so neither the tile under
    // the press nor the one under the release may be picked.
    SceneObject* start = items[2]->gameObject();
    struct Case {
        const char* name;
        // A function, because tile centres move with the row: it is called after the row has been
        // put back and has come to rest.
        std::function<Vector2()> to;
        int moveFrame, upFrame; // 0, 0: every event between the same two frames
    };
    const Case cases[] = {
        {"along the row, in one frame", [&] { return CentreOf(items[0]->gameObject()); }, 0, 0},
        {"up off the board over the counter, in one frame",
         [&] {
             return CentreOf(start) + Vector2{0.0f, 260.0f};
         },
         0, 0},
        {"onto the glass button, in one frame", [] { return CentreOf(SceneObject::Find("BtnGlass")); }, 0, 0},
        {"down onto the colour buttons, in one frame", [&] { return CentreOf(Buttons()[0]->gameObject()); },
         0, 0},
        {"along the row, over several frames", [&] { return CentreOf(items[0]->gameObject()); }, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setHorizontalNormalizedPosition(0.0f);
        engine.RunFrames(30); // at rest
        const Vector2 from = CentreOf(start);
        const Vector2 to = c.to();
        const float rowBefore = scroll->content->anchoredPosition().x;
        const TypeGlass glassBefore = GlassController::I()->CurGlass();
        // A second sign of a pick besides CurGlass, which would stay the same if the swipe picked
        // the glass already on the counter.
        const int picks = AdsManager::instance()->CountInterstitials("select_glass");
        ASSERT_NO_FATAL_FAILURE(Swipe(from, to, c.moveFrame, c.upFrame));
        EXPECT_TRUE(GlassBoard()->isShow());
        EXPECT_EQ(GlassController::I()->CurGlass(), glassBefore);
        EXPECT_EQ(AdsManager::instance()->CountInterstitials("select_glass"), picks);
        EXPECT_EQ(ActiveDrops(), 0); // nothing poured
        // A mostly vertical swipe need not move the row. The one going up by 260 keeps its x, so
        // the difference is 0 and the check is skipped.
        if (std::abs(to.x - from.x) > 50.0f) {
            EXPECT_NE(scroll->content->anchoredPosition().x, rowBefore);
        }
    }
    // The row still picks a glass with a tap (in a picker opened afresh, in case the last swipes, which
    // did not move the row, let it close by itself meanwhile).
    if (!GlassBoard()->isShow()) {
        // The same button closes an open picker, so it is tapped just when the picker is closed.
        ASSERT_NO_FATAL_FAILURE(Instant(SceneObject::Find("BtnGlass")));
    }
    UIGlassItem* pick = GlassTile(false);
    ASSERT_NE(pick, nullptr);
    ASSERT_NO_FATAL_FAILURE(ScrollGlassRowTo(pick));
    ASSERT_NO_FATAL_FAILURE(Instant(pick->gameObject()));
    // GlassTile(false) does not return the current glass, so equality here means that the tap
    // changed it.
    EXPECT_EQ(GlassController::I()->CurGlass(), pick->typeGlass());
}

INSTANTIATE_TEST_SUITE_P(Pointers, ShortTapsTest, ::testing::Values(Pointer::Mouse, Pointer::Finger),
                         [](const ::testing::TestParamInfo<Pointer>& p) {
                             // Becomes the end of the test's name, as in
                             // Pointers/ShortTapsTest.EveryKindOfButtonActsOnAnInstantTap/Mouse,
                             // so a failure shows which pointer it came from. The names must
                             // differ between parameters.
                             return p.param == Pointer::Mouse ? std::string("Mouse") : std::string("Finger");
                         });

} // namespace
