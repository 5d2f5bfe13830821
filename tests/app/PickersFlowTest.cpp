// The glass, straws and topping pickers in the real game, tapped as a player taps them: each opens from
// its button filled from its table, a pick changes the glass, puts a straw on it or drops a topping, the
// tint slider tints the glass, and a locked glass is unlocked by the rewarded ad and stays unlocked after
// the game quits and starts again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../startup/SaveFolderFixture.h"
#include "GameContent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassController.h"
#include "gameplay/GlassDecor.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/StrawsConfig.h"
#include "gameplay/StrawsInfoSO.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/ToppingConfig.h"
#include "gameplay/ToppingController.h"
#include "gameplay/ToppingInfoSO.h"
#include "gameplay/WaterSpawner.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "startup/DataManager.h"
#include "startup/SaveData.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/UIGlassBoard.h"
#include "ui/UIGlassItem.h"
#include "ui/UIManager.h"
#include "ui/UIStrawsBoard.h"
#include "ui/UIStrawsItem.h"
#include "ui/UIToppingBoard.h"
#include "ui/UIToppingItem.h"

using namespace engine;

namespace {

// Every test calls Launch() and StartGame() itself, then drives the game through scripted taps and
// counted frames. Sixty frames stand for one second throughout, so a wait of 60 * 5 is the
// five-second auto-close. The game holds a pointer to `recipe` and a callback into this fixture
// while it runs, so the engine must go before the fixture does.
class PickersFlowTest : public ::testing::Test {
protected:
    // Prepares the recipe but does not start the game, so that a test can put its own save file in
    // the folder before calling Launch().
    void SetUp() override {
        recipe.WaterColors = {Color(1.0f, 0.2f, 0.2f, 1.0f), Color(0.2f, 0.4f, 1.0f, 1.0f)};
        recipe.Glass = TypeGlass::Glass_1; // unlocked from the start
    }
    // The engine is dropped here, while `recipe`, `readyCount` and the folder are still alive,
    // because the game was given the recipe's address and the ready listener captures this
    // fixture.
    void TearDown() override {
        ScriptedInput::Clear();
        engine.reset();
    }

    // Starts the game (again) over the same data folder and waits for the home screen.
    void Launch() {
        ScriptedInput::Clear();
        // The old engine is destroyed before the next one is built. Assigning make_unique straight
        // over it would construct the new engine while the old one still existed.
        engine.reset();
        engine = std::make_unique<Engine>();
        Debug::ClearRecent();
        // A later launch would show an app-open test ad over the screens; these tests have none.
        engine::Services::Reset();
        AppOpenAdManager::ResetForTests();
        // Set after Reset(), so that the reset cannot undo it, and before the first scene loads,
        // so that no app-open ad is ready by the time the game runs.
        engine::Services::Switches().appOpen.fill = false;
        ASSERT_TRUE(engine->Module<Renderer>().Init(nullptr, 540, 960));
        app::RegisterGameContent();
        AdsManager::instance()->ClearRequests();
        auto* ready = Assets::Get<VoidEventChannelSO>("SceneReadyChannel");
        ASSERT_NE(ready, nullptr);
        readyCount = 0;
        // The channel can be looked up once the content is registered, and the listener must be
        // added before LoadScene, or the first ready signal could be missed. The count is zeroed
        // just above because a second Launch() in the same test would otherwise start from the old
        // value and stop waiting at once.
        ready->OnEventRaised.Add([this] { ++readyCount; });
        ASSERT_NE(SceneManager::LoadScene(app::FirstScene(), LoadSceneMode::Single), nullptr);
        // Waits at most 600 frames, ten seconds of game time, so a scene that fails to become
        // ready fails the test instead of hanging it. The 40 frames after it let the home screen
        // settle before any tap.
        ASSERT_TRUE(engine->RunUntil([this] { return readyCount > 0; }, 600));
        engine->RunFrames(40);
    }
    // A DIY game of the test's recipe, past the first-play tutorial, reached from the home screen or
    // the recipe list.
    void StartGame() {
        Preferences::SetInt("IS_FIRST_PLAY", 1);
        // After Launch() the home screen is up and its button leads to the recipe list. After the
        // back button the list is already showing, so the tap is skipped. The assertion below
        // holds for both ways in.
        if (UIManager::I()->Get<PanelHome>()->gameObject()->activeSelf()) {
            ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
        }
        ASSERT_TRUE(UIManager::I()->Get<PanelSelectCocktail>()->gameObject()->activeSelf());
        GamePlayController::I()->SelectMode(TypeMode::DIY);
        // The game receives the address of the fixture's recipe, so the recipe must outlive the
        // running game and changes to it would be visible through that pointer.
        GamePlayController::I()->SelectCocktail(&recipe);
        engine->RunFrames(5);
        // Drops the ad requests made on the way into the game, so the counts that the tests check
        // begin at zero here.
        AdsManager::instance()->ClearRequests();
    }
    void Quit() { engine->SendApplicationQuit(); }

    static PanelInGame* InGame() { return UIManager::I()->Get<PanelInGame>(); }
    static UIGlassBoard* GlassBoard() { return InGame()->UIGlassBoard(); }
    static UIStrawsBoard* StrawsBoard() { return InGame()->UIStrawsBoard(); }
    static UIToppingBoard* ToppingBoard() { return InGame()->UIToppingBoard(); }
    static GlassBase* Glass() { return GlassController::I()->curGlass(); }

    // Expects an object with a RectTransform, since the component is used without a null check.
    // Tiles, boards, buttons and the slider handle are passed in.
    static Rect ScreenRectOf(SceneObject* o) { return o->GetComponent<RectTransform>()->screenRect(); }
    // True when the whole rectangle lies on the screen, with one unit of slack for rounding: on a
    // screen 540 wide the right edge may reach 541. A board halfway through its slide therefore
    // counts as off screen, which is why the tests wait about 25 frames before asking.
    static bool OnScreen(SceneObject* o) {
        const Rect r = ScreenRectOf(o);
        return r.x >= -1.0f && r.y >= -1.0f && r.xMax() <= Screen::width() + 1.0f &&
               r.yMax() <= Screen::height() + 1.0f;
    }
    // A tap at a point of the screen (the click lands on the third frame), then `after` more frames.
    void TapAt(Vector2 at, int after) {
        // With `after` at 0 this returns on the very frame of the click, which the timing tests
        // use to start counting from the tap itself.
        ScriptedInput::Tap(at, 2);
        engine->RunFrames(3 + after);
    }
    // A failed assertion in here returns from this helper and not from the test, so callers wrap
    // it in ASSERT_NO_FATAL_FAILURE. The tap goes to the centre of the object's rectangle,
    // wherever that is, so a tile outside the visible part of its row has to be scrolled into view
    // first.
    void Tap(SceneObject* o, int after = 20) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name();
        TapAt(ScreenRectOf(o).center(), after);
    }
    // A name that is not found gives null, which the overload above reports as a failure before
    // using it.
    void Tap(const char* name, int after = 20) { Tap(SceneObject::Find(name), after); }
    // Scrolls a picker's row so that tile `index` of `count` is in view.
    void ScrollTo(Behaviour* board, int index, int count) {
        auto* scroll = board->gameObject()->GetComponentInChildren<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        // Spreads the tiles evenly over the scroll range from 0 to 1: tile 5 of 11 gives 5 / 10 =
        // 0.5. The cast keeps the division from being done in integers, and a row of one tile uses
        // 0 to avoid dividing by zero.
        scroll->setHorizontalNormalizedPosition(count > 1 ? static_cast<float>(index) / (count - 1) : 0.0f);
        engine->RunFrames(2);
    }
    // The first glass of the table that is locked from the start, and its tile's index.
    static int FirstLockedTile() {
        // Goes by IsDefault and not by IsUnlocked(), so a glass unlocked during a test is still
        // found at the same index. Hidden spare tiles and tiles with no glass are passed over.
        const auto& items = GlassBoard()->_uiGlassItems;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i]->gameObject()->activeSelf() && items[i]->so() && !items[i]->so()->IsDefault)
                return i;
        // Callers must check for -1 before indexing, since the cast to size_t would turn it into a
        // huge index.
        return -1;
    }
    // Looks at the badge's own active flag and not at its parents', so the answer does not depend
    // on whether the board around it is active. MarkShown below works the same way.
    static bool BadgeShown(const UIGlassItem* item) { return item->_goAds && item->_goAds->activeSelf(); }
    static bool MarkShown(const UIGlassItem* item) {
        return item->_imgSelected && item->_imgSelected->gameObject()->activeSelf();
    }
    // Counts over the spawners found in the scene. Each test of a drop yields 0 or 1, and an empty
    // slot adds 0 because the null check comes first.
    static int ActiveDrops() {
        int n = 0;
        for (auto* e : FindObjectsOfType<Brimflow::Brimflow_Spawner>())
            for (const auto& d : e->WaterDropsObjects)
                n += d && d->Active();
        return n;
    }
    // The function shares its name with the engine's Haptics, but a name before :: is looked up
    // among types and namespaces, so the call inside still reaches the engine's record. Tests
    // compare two readings and do not rely on the absolute count.
    static int Haptics() { return static_cast<int>(Haptics::Recorded().size()); }
    // Reads the list from the file on disk and not from the running game, which is how the tests
    // tell a change in memory from a saved one. A save that cannot be parsed gives the same empty
    // list as a save with no unlocks.
    std::vector<TypeGlass> SavedUnlocks() const {
        auto saved = SaveData::FromJson(folder.Slurp("save.mygame"));
        return saved ? saved->GlassUnlockeds : std::vector<TypeGlass>{};
    }

    // Belongs to the fixture and not to the engine, so it outlives a relaunch and the second run
    // finds what the first one saved.
    SaveFolder folder;
    std::unique_ptr<Engine> engine;
    CocktailInfoSO recipe;
    int readyCount = 0;
};

TEST_F(PickersFlowTest, EachPickerOpensFromItsButtonFilledFromItsTableInOrder) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // The glass board: every glass of the table with its icon.
    const std::vector<TypeGlass> glasses = GlassConfig::I()->GetAll();
    // The board may have more tiles than the table has glasses, but not fewer. The loop runs over
    // the tiles, so it also checks that the spare ones at the end are hidden.
    ASSERT_LE(glasses.size(), GlassBoard()->_uiGlassItems.size());
    for (std::size_t i = 0; i < GlassBoard()->_uiGlassItems.size(); ++i) {
        const UIGlassItem* item = GlassBoard()->_uiGlassItems[i];
        ASSERT_EQ(item->gameObject()->activeSelf(), i < glasses.size()) << i;
        if (i >= glasses.size()) continue;
        EXPECT_EQ(item->typeGlass(), glasses[i]);
        EXPECT_EQ(item->_imgIcon->sprite, GlassConfig::I()->Get(glasses[i])->InfoSO()->Icon);
        // The badge must agree with the glass's current unlock state, and the mark must sit on the
        // recipe's glass alone, as no tile has been tapped yet.
        EXPECT_EQ(BadgeShown(item), !item->so()->IsUnlocked()) << i;
        EXPECT_EQ(MarkShown(item), glasses[i] == recipe.Glass) << i;
    }
    const std::vector<TypeStraws> straws = StrawsConfig::I()->GetAll();
    // An assertion and not an expectation, because the loop below indexes the tiles by table
    // position and would run past the end if there were too few. The topping check further down
    // has the same guard.
    ASSERT_LE(straws.size(), StrawsBoard()->_uIStrawsItems.size());
    for (std::size_t i = 0; i < straws.size(); ++i) {
        EXPECT_EQ(StrawsBoard()->_uIStrawsItems[i]->typeStraws(), straws[i]);
        EXPECT_EQ(StrawsBoard()->_uIStrawsItems[i]->_imgIcon->sprite,
                  StrawsConfig::I()->Get(straws[i])->Icon);
    }
    const std::vector<TypeTopping> toppings = ToppingConfig::I()->GetAllTypes();
    ASSERT_LE(toppings.size(), ToppingBoard()->_uIToppingItems.size());
    for (std::size_t i = 0; i < toppings.size(); ++i) {
        EXPECT_EQ(ToppingBoard()->_uIToppingItems[i]->typeTopping(), toppings[i]);
        EXPECT_EQ(ToppingBoard()->_uIToppingItems[i]->_imgIcon->sprite,
                  ToppingConfig::I()->Get(toppings[i])->InfoSO()->Icon);
    }

    // The three boards are different types, so each case keeps its board as a Behaviour for the
    // position check and a plain function for isShow(). Lambdas without captures convert to that
    // function pointer.
    struct Case {
        const char* button;
        Behaviour* board;
        bool (*isShow)();
    };
    const Case cases[] = {
        {"BtnGlass", GlassBoard(), [] { return GlassBoard()->isShow(); }},
        {"BtnStraws2", StrawsBoard(), [] { return StrawsBoard()->isShow(); }},
        {"BtnTopping", ToppingBoard(), [] { return ToppingBoard()->isShow(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_FALSE(OnScreen(c.board->gameObject()));
        ASSERT_NO_FATAL_FAILURE(Tap(c.button, 25));
        EXPECT_TRUE(c.isShow());
        EXPECT_TRUE(OnScreen(c.board->gameObject()));
        // The same button closes the board. The second tap lands less than half a second after the
        // first, so the closing comes from the button and not from the five-second timer.
        ASSERT_NO_FATAL_FAILURE(Tap(c.button, 25));
        EXPECT_FALSE(c.isShow());
        EXPECT_FALSE(OnScreen(c.board->gameObject()));
    }
}

TEST_F(PickersFlowTest, PickingAGlassPutsItOnTheCounterEmptyUntintedAndMarked) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Liquid and a topping in a tinted glass.
    auto buttons = FindObjectsOfType<WaterSpawner>();
    ASSERT_FALSE(buttons.empty());
    // Presses a pour button at frame 0 and lets go at frame 40, about two thirds of a second of
    // pouring. The 45 frames that follow play the whole press and leave a few frames after the
    // release.
    ScriptedInput::MouseDown(0, ScreenRectOf(buttons[0]->gameObject()).center());
    ScriptedInput::MouseUp(0, 40);
    engine->RunFrames(45);
    ToppingController::I()->Spawn(TypeTopping::cherry);
    GlassController::I()->ChangeColor(0.8f);
    engine->RunFrames(20);
    // These two checks make sure there is liquid and a topping to remove. Without them the
    // emptiness checks after the pick could pass on a glass that was empty all along.
    ASSERT_GT(ActiveDrops(), 0);
    ASSERT_FALSE(FindObjectsOfType<ToppingBase>().empty());

    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 25));
    const auto& items = GlassBoard()->_uiGlassItems;
    int pick = -1;
    // Takes the first visible tile that is neither the recipe's glass nor locked; the loop ends as
    // soon as `pick` is set. A locked tile would start a rewarded ad, and the current glass would
    // show no change.
    for (int i = 0; i < static_cast<int>(items.size()) && pick < 0; ++i)
        if (items[i]->gameObject()->activeSelf() && items[i]->typeGlass() != recipe.Glass &&
            !BadgeShown(items[i]))
            pick = i;
    ASSERT_GE(pick, 0);
    ASSERT_NO_FATAL_FAILURE(
        ScrollTo(GlassBoard(), pick, static_cast<int>(GlassConfig::I()->GetAll().size())));
    // Read after the glass button has been tapped, so any feedback from that button is already in
    // the baseline and the comparison covers the tile alone.
    const int haptics = Haptics();
    ASSERT_NO_FATAL_FAILURE(Tap(items[pick]->gameObject(), 5));
    EXPECT_EQ(GlassController::I()->CurGlass(), items[pick]->typeGlass());
    EXPECT_EQ(ActiveDrops(), 0);
    EXPECT_TRUE(FindObjectsOfType<ToppingBase>().empty());
    for (const auto& r : Glass()->_renders)
        EXPECT_EQ(r->color, Color::white());
    for (const auto& item : items) {
        if (!item->gameObject()->activeSelf()) continue;
        // Checks every visible tile, so both a missing mark on the new glass and a leftover mark
        // on the previous one are caught.
        EXPECT_EQ(MarkShown(item), item.get() == items[pick].get()) << item->gameObject()->name();
    }
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("select_glass"), 1);
    EXPECT_EQ(Haptics(), haptics); // a tile gives no feedback of its own
    EXPECT_TRUE(GlassBoard()->isShow());
}

TEST_F(PickersFlowTest, TheTintSliderTintsTheGlassWhereThePlayerPressesIt) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 25));
    Slider* slider = GlassBoard()->gameObject()->GetComponentInChildren<Slider>();
    ASSERT_NE(slider, nullptr);
    const Rect track = ScreenRectOf(slider->gameObject());
    TapAt({track.x + track.width * 0.75f, track.center().y}, 5);
    // The press is at three quarters of the track and a value from 0.69 to 0.81 is accepted, so
    // the value need not follow the track exactly to its ends.
    EXPECT_NEAR(slider->value(), 0.75f, 0.06f);
    // The expected colour comes from the value the slider really took and not from 0.75, so the
    // tolerance above does not carry over into the exact colour comparison.
    const Color expected = GlassController::I()->_gradient.Evaluate(slider->value());
    ASSERT_FALSE(Glass()->_renders.empty());
    for (const auto& r : Glass()->_renders)
        EXPECT_EQ(r->color, expected);
    // Guards the check above: if the gradient were white at this point, an untinted glass would
    // pass as well.
    EXPECT_NE(expected, Color::white());
    // The handle sits where the finger was.
    EXPECT_NEAR(ScreenRectOf(slider->handleRect->gameObject()).center().x, track.x + track.width * 0.75f,
                track.width * 0.06f);
}

TEST_F(PickersFlowTest, AStrawTilePutsItsDecorOnTheGlassOnTheCounter) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnStraws2", 25));
    const UIStrawsItem* item = StrawsBoard()->_uIStrawsItems[2];
    ASSERT_NO_FATAL_FAILURE(Tap(item->gameObject(), 5));
    GlassDecor* decor = Glass()->glassDecor();
    ASSERT_NE(decor, nullptr);
    // The decor list is indexed by the numeric value of the straw type, so the order of the decors
    // has to match the enum and not the order of the tiles.
    SceneObject* shown = decor->_goDecors[static_cast<std::size_t>(item->typeStraws())];
    EXPECT_EQ(decor->currentDecor(), shown);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("select_straw"), 1);
    // Another straw replaces it.
    ASSERT_NO_FATAL_FAILURE(Tap(StrawsBoard()->_uIStrawsItems[0]->gameObject(), 5));
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(
        decor->currentDecor(),
        decor->_goDecors[static_cast<std::size_t>(StrawsBoard()->_uIStrawsItems[0]->typeStraws())].get());
}

TEST_F(PickersFlowTest, EachToppingTapDropsOneThatFallsAndAsksForAnInterstitial) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnTopping", 25));
    const UIToppingItem* item = ToppingBoard()->_uIToppingItems[1];
    // Both taps return on the frame of their click, so the second drop comes three frames after
    // the first and two toppings are in the scene when they are counted.
    ASSERT_NO_FATAL_FAILURE(Tap(item->gameObject(), 0));
    ASSERT_NO_FATAL_FAILURE(Tap(item->gameObject(), 0));
    auto dropped = FindObjectsOfType<ToppingBase>();
    ASSERT_EQ(dropped.size(), 2u);
    for (ToppingBase* t : dropped)
        EXPECT_EQ(t->InfoSO()->Type, item->typeTopping());
    // Either topping will do for the height check, so the order in which the search returns them
    // does not matter.
    const float y = dropped[0]->transform()->position().y;
    engine->RunFrames(20);
    EXPECT_LT(dropped[0]->transform()->position().y, y - 0.3f);
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("select_topping"), 2);
}

TEST_F(PickersFlowTest, APickerInUseStaysOpenAndClosesFiveSecondsAfterTheLastTap) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnTopping", 0));
    SceneObject* tile = ToppingBoard()->_uIToppingItems[0]->gameObject();
    for (int i = 0; i < 3; ++i) {
        // Each round lasts 235 + 3 = 238 frames, just under four seconds. The second round ends at
        // frame 476, well past the 300 at which an untouched board would have closed, so the board
        // stays open only if each tap restarts the timer.
        engine->RunFrames(60 * 4 - 5);
        ASSERT_NO_FATAL_FAILURE(Tap(tile, 0)); // every 4 s
        EXPECT_TRUE(ToppingBoard()->isShow()) << i;
    }
    // Brackets the five seconds from the last tap: at 290 frames the board must still be open, at
    // 305 it must be closed. The 25 frames further down let it slide out of view.
    engine->RunFrames(60 * 5 - 10);
    EXPECT_TRUE(ToppingBoard()->isShow());
    engine->RunFrames(15);
    EXPECT_FALSE(ToppingBoard()->isShow());
    engine->RunFrames(25);
    EXPECT_FALSE(OnScreen(ToppingBoard()->gameObject()));
}

TEST_F(PickersFlowTest, DraggingTheRowScrollsItPicksNothingAndKeepsThePickerOpen) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnStraws2", 0));
    // Uses up four of the five seconds before the drag, so the checks for an open board later on
    // can pass only if the drag and the glide have put the closing off.
    engine->RunFrames(60 * 4);
    auto* scroll = StrawsBoard()->gameObject()->GetComponentInChildren<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const float before = scroll->content->anchoredPosition().x;
    // A finger pressed on a tile and swept to the left.
    const Vector2 from = ScreenRectOf(StrawsBoard()->_uIStrawsItems[2]->gameObject()).center();
    // The finger moves 20 pixels a frame for ten frames, 200 in all, and lifts on frame 11.
    // Running 14 frames plays the whole sweep, including the release that must not count as a tap
    // on the tile.
    ScriptedInput::MouseDown(0, from);
    for (int i = 1; i <= 10; ++i)
        ScriptedInput::MouseMove({from.x - 20.0f * static_cast<float>(i), from.y}, i);
    ScriptedInput::MouseUp(0, 11);
    engine->RunFrames(14);
    EXPECT_LT(scroll->content->anchoredPosition().x, before - 100.0f);
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("select_straw"), 0);
    EXPECT_EQ(Glass()->glassDecor()->currentDecor(), nullptr);
    // The row glides on after the finger lifts; it closes 5 s after the row came to rest.
    ASSERT_TRUE(engine->RunUntil([&] { return scroll->velocity() == Vector2{}; }, 60 * 10));
    engine->RunFrames(2);
    EXPECT_TRUE(StrawsBoard()->isShow());
    engine->RunFrames(60 * 5 - 5);
    EXPECT_TRUE(StrawsBoard()->isShow());
    engine->RunFrames(5);
    EXPECT_FALSE(StrawsBoard()->isShow());
}

TEST_F(PickersFlowTest, TheStrawsAndToppingButtonsSwapTheirBoardsWhileTheGlassBoardStays) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // From this tap to the last check about 90 frames pass, far fewer than the 300 of the
    // auto-close. A board that closes in this test was therefore closed by the other button and
    // not by its timer.
    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 5));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnStraws2", 25));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnTopping", 25));
    EXPECT_TRUE(ToppingBoard()->isShow());
    EXPECT_FALSE(StrawsBoard()->isShow());
    EXPECT_FALSE(OnScreen(StrawsBoard()->gameObject()));
    EXPECT_TRUE(GlassBoard()->isShow());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnStraws2", 25));
    EXPECT_TRUE(StrawsBoard()->isShow());
    EXPECT_FALSE(ToppingBoard()->isShow());
    EXPECT_FALSE(OnScreen(ToppingBoard()->gameObject()));
    EXPECT_TRUE(OnScreen(StrawsBoard()->gameObject()));
    EXPECT_TRUE(GlassBoard()->isShow());
    // The two open boards do not cover each other.
    const Rect glass = ScreenRectOf(GlassBoard()->gameObject());
    const Rect straws = ScreenRectOf(StrawsBoard()->gameObject());
    EXPECT_FALSE(glass.Overlaps(straws));
}

TEST_F(PickersFlowTest, ALockedGlassIsUnlockedByTheRewardedAdAndStaysUnlockedAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const int index = FirstLockedTile();
    ASSERT_GE(index, 0) << "the glass table has no locked glass";
    UIGlassItem* item = GlassBoard()->_uiGlassItems[static_cast<std::size_t>(index)];
    const TypeGlass type = item->typeGlass();
    EXPECT_TRUE(BadgeShown(item));

    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 25));
    ASSERT_NO_FATAL_FAILURE(
        ScrollTo(GlassBoard(), index, static_cast<int>(GlassConfig::I()->GetAll().size())));
    // Taken before the tap, so that the check below counts the one ad this tap shows, whatever was
    // displayed earlier.
    const int shownBefore = engine::ServiceRecord::Count("ads", "displayed");
    ASSERT_NO_FATAL_FAILURE(Tap(item->gameObject(), 5));
    // Only the rewarded ad is asked for: no interstitial, and nothing changes until the reward.
    EXPECT_TRUE(AdsManager::instance()->interstitialRequests().empty());
    EXPECT_EQ(engine::ServiceRecord::Count("ads", "displayed"), shownBefore + 1);
    EXPECT_EQ(engine::ServiceRecord::Of("ads", "displayed").back().Field("format"), "REWARDED");
    EXPECT_TRUE(BadgeShown(item));
    // A headless run watches the test ad to its end (5 s) and closes it: the reward unlocks and
    // selects the glass.
    engine->RunFrames(60 * 6);
    EXPECT_FALSE(BadgeShown(item));
    EXPECT_EQ(GlassController::I()->CurGlass(), type);
    EXPECT_TRUE(MarkShown(item));
    EXPECT_TRUE(item->so()->IsUnlocked());
    // A reference to the running game's own list. The count must be exactly 1, which catches a
    // reward that adds the glass twice as well as one that adds nothing.
    const auto& unlocked = DataManager::I()->saveData().GlassUnlockeds;
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), type), 1);
    // It reaches the file with the next save, not before.
    const auto onDisk = SavedUnlocks();
    EXPECT_EQ(std::count(onDisk.begin(), onDisk.end(), type), 0);

    // A second tap just selects it, with the usual interstitial request.
    ASSERT_NO_FATAL_FAILURE(Tap(item->gameObject(), 5));
    EXPECT_EQ(AdsManager::instance()->CountInterstitials("select_glass"), 1);
    // The total is checked next to the count for this placement, so a request under any other name
    // would fail here.
    EXPECT_EQ(AdsManager::instance()->interstitialRequests().size(), 1u);

    // Quitting writes the save, which is read back before Launch() replaces the engine. That shows
    // the unlock was on disk before the second run began.
    Quit();
    const auto saved = SavedUnlocks();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), type), 1);
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // The tile has to be fetched again because `item` belonged to the engine that Launch()
    // destroyed. Just the index and the glass type carry over from the first run.
    UIGlassItem* again = GlassBoard()->_uiGlassItems[static_cast<std::size_t>(index)];
    EXPECT_EQ(again->typeGlass(), type);
    EXPECT_FALSE(BadgeShown(again));
    // The other locked glasses are still locked.
    for (const auto& other : GlassBoard()->_uiGlassItems) {
        // Unlocking one glass must not touch the others, so their badges are compared with what
        // the table gives them from the start.
        if (!other->gameObject()->activeSelf() || other->typeGlass() == type) continue;
        EXPECT_EQ(BadgeShown(other), !other->so()->IsDefault) << other->gameObject()->name();
    }
}

// A rewarded ad closed early, one that never loads, or one that fails to show grants nothing, and the
// board goes on working.
TEST_F(PickersFlowTest, ARewardedAdThatDoesNotRunToItsEndLeavesTheGlassLocked) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const int index = FirstLockedTile();
    ASSERT_GE(index, 0) << "the glass table has no locked glass";
    UIGlassItem* item = GlassBoard()->_uiGlassItems[static_cast<std::size_t>(index)];
    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 25));
    ASSERT_NO_FATAL_FAILURE(
        ScrollTo(GlassBoard(), index, static_cast<int>(GlassConfig::I()->GetAll().size())));
    // A reference to the live switches, taken after Launch() because Launch() resets the services.
    // Changes made through it apply to the ads from then on.
    auto& sw = engine::Services::Switches();
    // Taps the locked tile and checks that nothing was granted. A failed assertion inside leaves
    // the lambda and not the test, hence the wrapper around each call.
    auto tapAndCheck = [&](const char* what) {
        SCOPED_TRACE(what);
        // The button toggles the board, so it is tapped only when the board is closed; otherwise
        // the tap would hide the tile.
        if (!GlassBoard()->isShow()) {
            ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 25));
        }
        ASSERT_NO_FATAL_FAILURE(Tap(item->gameObject(), 5));
        // Seven seconds outlast an ad watched for its full five, so a reward granted late would
        // still be caught by the checks below.
        engine->RunFrames(60 * 7);
        EXPECT_TRUE(BadgeShown(item));
        EXPECT_FALSE(item->so()->IsUnlocked());
        EXPECT_NE(GlassController::I()->CurGlass(), item->typeGlass());
    };
    // Closed after half a second; the ad that would replace it does not load.
    sw.autoClose = 0.5;
    sw.rewarded.fill = false;
    ASSERT_NO_FATAL_FAILURE(tapAndCheck("closed early"));
    // Nothing loaded to show.
    sw.autoClose = 5.0;
    const int displayed = engine::ServiceRecord::Count("ads", "displayed");
    ASSERT_NO_FATAL_FAILURE(tapAndCheck("no ad to show"));
    // An unchanged count shows that no ad appeared in this round, so the glass stayed locked for
    // want of an ad and not because one was closed early.
    EXPECT_EQ(engine::ServiceRecord::Count("ads", "displayed"), displayed);
    // An ad loads again (the next retry), but its show fails.
    sw.rewarded.fill = true;
    sw.rewarded.showFails = true;
    // Leaves twelve seconds for the retry to load an ad. Without a loaded ad the next round would
    // repeat the previous case and the failing show would not be reached.
    engine->RunFrames(60 * 12);
    const int failed = engine::ServiceRecord::Count("ads", "display_failed");
    ASSERT_NO_FATAL_FAILURE(tapAndCheck("the show fails"));
    EXPECT_EQ(engine::ServiceRecord::Count("ads", "display_failed"), failed + 1);
    EXPECT_TRUE(DataManager::I()->saveData().GlassUnlockeds.empty());
    // The board still picks an unlocked glass.
    UIGlassItem* open = GlassBoard()->_uiGlassItems[0];
    ASSERT_NO_FATAL_FAILURE(ScrollTo(GlassBoard(), 0, static_cast<int>(GlassConfig::I()->GetAll().size())));
    ASSERT_NO_FATAL_FAILURE(Tap(open->gameObject(), 5));
    EXPECT_EQ(GlassController::I()->CurGlass(), open->typeGlass());
}

TEST_F(PickersFlowTest, ASaveListingUnknownOrRepeatedGlassesLoadsAndKeepsItsList) {
    SaveData planted;
    // The list holds two values outside the known glasses, 99 and -3, and one real glass twice.
    // Just Glass_5 may open a tile beyond the default ones.
    planted.GlassUnlockeds = {static_cast<TypeGlass>(99), TypeGlass::Glass_5, TypeGlass::Glass_5,
                              static_cast<TypeGlass>(-3)};
    // Must come before Launch(), since the save is there for the starting game to read.
    folder.Plant("save.mygame", planted.ToJson());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    for (const auto& item : GlassBoard()->_uiGlassItems) {
        if (!item->gameObject()->activeSelf()) continue;
        const bool unlocked = item->so()->IsDefault || item->typeGlass() == TypeGlass::Glass_5;
        EXPECT_EQ(BadgeShown(item), !unlocked) << item->gameObject()->name();
    }
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
    Quit();
    // Compares the whole list, so the unknown values, the repeat and the order all have to survive
    // loading and saving.
    EXPECT_EQ(SavedUnlocks(), planted.GlassUnlockeds);
}

TEST_F(PickersFlowTest, ANewRecipeClosesOpenPickersAndRecountsTheBadges) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 5));
    ASSERT_NO_FATAL_FAILURE(Tap("BtnTopping", 25));
    const int index = FirstLockedTile();
    ASSERT_GE(index, 0);
    UIGlassItem* item = GlassBoard()->_uiGlassItems[static_cast<std::size_t>(index)];
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBack", 20));
    // Unlocks the glass directly, without going through the board. The badge is still there on the
    // next line and disappears once a new recipe starts, which shows that starting a recipe is
    // what recounts it.
    item->so()->Unlock(); // unlocked elsewhere meanwhile
    EXPECT_TRUE(BadgeShown(item));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_FALSE(BadgeShown(item));
    engine->RunFrames(25);
    EXPECT_FALSE(GlassBoard()->isShow());
    EXPECT_FALSE(ToppingBoard()->isShow());
    EXPECT_FALSE(OnScreen(GlassBoard()->gameObject()));
    EXPECT_FALSE(OnScreen(ToppingBoard()->gameObject()));
}

TEST_F(PickersFlowTest, ThePickersStillWorkAfterTheGameplaySceneReloads) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 25));
    // The ready listener added in Launch() stays in place, as the engine is the same one, so the
    // reload is awaited as an increase over this count and not as a first signal.
    const int before = readyCount;
    GamePlayController::I()->ReloadGame();
    ASSERT_TRUE(engine->RunUntil([&] { return readyCount > before; }, 600));
    engine->RunFrames(40);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Only the new scene's tiles and board listen.
    EXPECT_EQ(UIGlassItem::OnSelectGlass.size(), 1u);
    const std::size_t glasses = GlassConfig::I()->GetAll().size();
    EXPECT_EQ(GlassController::OnChangeGlass.size(), glasses + 1); // the tiles and the game loop
    ASSERT_NO_FATAL_FAILURE(Tap("BtnGlass", 25));
    ASSERT_NO_FATAL_FAILURE(Tap(GlassBoard()->_uiGlassItems[0]->gameObject(), 5));
    EXPECT_EQ(GlassController::I()->CurGlass(), GlassBoard()->_uiGlassItems[0]->typeGlass());
    EXPECT_TRUE(MarkShown(GlassBoard()->_uiGlassItems[0]));
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, ""));
}

} // namespace
