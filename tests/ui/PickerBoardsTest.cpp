// The three item pickers on their own, built by hand as a scene builder does: sliding in and out, closing
// by themselves 5 s of game time after the last interaction, the straws and topping pickers shutting each
// other, and the tiles given their types.
#include <functional>
#include <string>
#include <vector>

#include "ServicesContent.h"
#include "UiTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "services/AdsManager.h"
#include "startup/Bootstrapper.h"
#include "ui/UIGlassBoard.h"
#include "ui/UIGlassItem.h"
#include "ui/UIMove.h"
#include "ui/UIStrawsBoard.h"
#include "ui/UIStrawsItem.h"
#include "ui/UIToppingBoard.h"
#include "ui/UIToppingItem.h"

using namespace engine;
using namespace uitest;

namespace {

// Drives three picker boards frame by frame and checks their open state, their position and the
// time of their last interaction. The setup starts the services, then builds each board with a
// mover and four tiles, and joins the straws and topping boards so that either can shut the other.
// What the boards share is tested by looping over a list of callbacks, and what differs is called
// on the board itself. A frame is 1/60 s, so the 0.3 s slide takes 18 frames and the 5 s limit
// takes 300.
const Vector3 kHidden{0.0f, -300.0f, 0.0f};
const Vector3 kShown{0.0f, 200.0f, 0.0f};

class PickerBoardsTest : public UiTest {
protected:
    void SetUp() override {
        // Must come first: it makes the engine and the canvas that the boards are placed under.
        UiTest::SetUp();
        // The services object, as the game makes it before its first scene: the boards' ad requests
        // go to its ads service.
        engine::Services::Reset();
        engine::ServiceSettings::Reset();
        engine::Resources::RegisterTemplate(Bootstrapper::ServicesTemplate, app::BuildServicesTemplate);
        ASSERT_NE(Bootstrapper::Execute(), nullptr);
        ASSERT_NE(AdsManager::instance(), nullptr);
        // The interstitial checks compare exact counts, so requests left from startup are dropped
        // here.
        AdsManager::instance()->ClearRequests();
        glass = Board<UIGlassBoard>("GlassBoard");
        straws = Board<UIStrawsBoard>("StrawsBoard");
        topping = Board<UIToppingBoard>("ToppingBoard");
        for (int i = 0; i < 4; ++i) {
            // Tiles are created as children of their board, so the boards have to exist by now.
            // The order in these lists decides which tile gets which type in InitUI.
            glass->_uiGlassItems.push_back(Item<UIGlassItem>(glass, i));
            straws->_uIStrawsItems.push_back(Item<UIStrawsItem>(straws, i));
            topping->_uIToppingItems.push_back(Item<UIToppingItem>(topping, i));
        }
        // The straws and topping boards point at each other, so neither link can be set until both
        // are built.
        straws->_uIToppingBoard = topping;
        topping->_uiStrawsBoard = straws;
        // Runs one frame with everything wired, before a test touches the boards.
        Frames(1);
    }

    template <class B> B* Board(const std::string& name) {
        SceneObject* o = UiObject(name);
        // The object starts where a closed board rests, because some tests compare a board with
        // the hidden position before it has ever slid.
        o->GetComponent<RectTransform>()->setAnchoredPosition({kHidden.x, kHidden.y});
        auto* board = o->AddComponent<B>();
        auto* move = o->AddComponent<UIMove>();
        move->_hidePos = kHidden;
        move->_showPos = kShown;
        // The 20-frame waits in the tests depend on this length: 0.3 s is 18 frames, and a longer
        // slide would still be moving when the end position is checked.
        move->m_duration = 0.3f;
        board->_uiMove = move;
        return board;
    }
    // The caller names the tile class and the board class is deduced. As the board's type is a
    // template parameter, the calls below need the template keyword to parse.
    template <class I, class B> I* Item(B* board, int index) {
        auto* item =
            UiObject("Item" + std::to_string(index), board->gameObject())->template AddComponent<I>();
        item->_imgIcon = item->gameObject()->template AddComponent<Image>();
        return item;
    }
    static Vector2 At(Behaviour* board) { return board->GetComponent<RectTransform>()->anchoredPosition(); }

    // One picker seen through what the three have in common.
    struct Picker {
        const char* name;
        std::function<bool()> isShow;
        std::function<void()> toggle;
        std::function<void()> hide;
        std::function<void()> scroll;
        std::function<void()> tapItem;
        Behaviour* board;
    };
    // Rows are filled by position, so they must keep the field order of Picker. The callbacks
    // capture the fixture and the last field copies the board pointer, so call this only after the
    // setup has made the boards. The item tap uses the second tile.
    std::vector<Picker> Pickers() {
        return {
            {"glass", [this] { return glass->isShow(); }, [this] { glass->ToogleShowHide(); },
             [this] { glass->Hide(); }, [this] { glass->OnScroll(); },
             [this] { glass->_uiGlassItems[1]->Select_OnClick(); }, glass},
            {"straws", [this] { return straws->isShow(); }, [this] { straws->ToogleShowHide(); },
             [this] { straws->Hide(); }, [this] { straws->OnScroll(); },
             [this] { straws->_uIStrawsItems[1]->Select_OnClick(); }, straws},
            {"topping", [this] { return topping->isShow(); }, [this] { topping->ToogleShowHide(); },
             [this] { topping->Hide(); }, [this] { topping->OnScroll(); },
             [this] { topping->_uIToppingItems[1]->Select_OnClick(); }, topping},
        };
    }

    UIGlassBoard* glass = nullptr;
    UIStrawsBoard* straws = nullptr;
    UIToppingBoard* topping = nullptr;
};

TEST_F(PickerBoardsTest, EachPickerSlidesInWhenToggledAndOutAgainWithoutLeavingTheScene) {
    for (const Picker& p : Pickers()) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(p.isShow());
        p.toggle();
        // The open state flips inside the call, before any frame has run; only the movement takes
        // time.
        EXPECT_TRUE(p.isShow());
        Frames(9); // halfway through the 0.3 s slide
        // Strict bounds accept any height between -300 and 200, so the check does not depend on
        // the easing curve.
        EXPECT_GT(At(p.board).y, kHidden.y);
        EXPECT_LT(At(p.board).y, kShown.y);
        // Makes 21 frames in all, three more than the slide needs, so the position must equal the
        // target exactly.
        Frames(12);
        EXPECT_EQ(At(p.board), Vector2(kShown.x, kShown.y));
        p.toggle();
        EXPECT_FALSE(p.isShow());
        Frames(20);
        EXPECT_EQ(At(p.board), Vector2(kHidden.x, kHidden.y));
        // Closed, it keeps its object (and its per-frame check) running.
        EXPECT_TRUE(p.board->gameObject()->activeSelf());
    }
}

TEST_F(PickerBoardsTest, HideOnAClosedPickerAndShowOnAnOpenOneDoNothing) {
    glass->Hide();
    straws->Hide();
    topping->Hide();
    // Longer than a whole slide, so a movement wrongly started by Hide would have had time to run.
    Frames(20);
    for (const Picker& p : Pickers()) {
        EXPECT_FALSE(p.isShow()) << p.name;
        EXPECT_EQ(At(p.board), Vector2(kHidden.x, kHidden.y)) << p.name;
    }
    glass->Show();
    Frames(20);
    // Read 20 frames after opening, when the clock has moved on, so a second stamp would give a
    // different value.
    const float opened = glass->timeInteractGlass();
    glass->Show(); // already open: no new slide, no new time
    // Three frames are enough for a slide started again from the hidden position to show as a
    // wrong height below.
    Frames(3);
    EXPECT_TRUE(glass->isShow());
    EXPECT_EQ(glass->timeInteractGlass(), opened);
    EXPECT_EQ(At(glass), Vector2(kShown.x, kShown.y));
}

TEST_F(PickerBoardsTest, APickerLeftAloneClosesJustOverFiveSecondsOfGameTimeAfterItOpened) {
    for (const Picker& p : Pickers()) {
        SCOPED_TRACE(p.name);
        p.toggle();
        // 299 frames are 4.98 s, just inside the limit; the two that follow make 301, or 5.02 s.
        Frames(299);
        EXPECT_TRUE(p.isShow());
        Frames(2);
        EXPECT_FALSE(p.isShow());
        // Lets the board finish sliding out before its position is checked and the next picker
        // opens.
        Frames(20);
        EXPECT_EQ(At(p.board), Vector2(kHidden.x, kHidden.y));
    }
}

TEST_F(PickerBoardsTest, ScrollingOrPickingAnItemRestartsTheFiveSeconds) {
    struct Use {
        const char* what;
        bool scroll;
    };
    for (const Use use : {Use{"scroll", true}, Use{"item", false}}) {
        for (const Picker& p : Pickers()) {
            SCOPED_TRACE(std::string(p.name) + " " + use.what);
            p.toggle();
            Frames(240); // 4 s
            if (use.scroll)
                p.scroll();
            else
                p.tapItem();
            Frames(240); // 8 s after opening, 4 s after the use
            EXPECT_TRUE(p.isShow());
            // Together with the 240 frames before, this is 302 frames or 5.03 s since the use,
            // just past the limit.
            Frames(62);
            EXPECT_FALSE(p.isShow());
        }
    }
}

TEST_F(PickerBoardsTest, MovingTheTintSliderKeepsTheGlassPickerOpen) {
    glass->Show();
    Frames(240);
    glass->OnSliderChangeValue(0.4f); // no glass controller here: only the time counts
    // This reaches 480 frames, or 8 s, after opening. Without a restart by the slider the board
    // would have closed at about 5 s.
    Frames(240);
    EXPECT_TRUE(glass->isShow());
    Frames(62);
    EXPECT_FALSE(glass->isShow());
}

TEST_F(PickerBoardsTest, TheFiveSecondsDoNotPassWhileTheGameIsHeld) {
    straws->ToogleShowHide();
    Frames(60);
    Time::setTimeScale(0.0f);
    // Ten seconds' worth of frames at time scale zero. A timer that counted frames or real time
    // would close the board here.
    Frames(600);
    EXPECT_TRUE(straws->isShow());
    Time::setTimeScale(1.0f);
    // With the 60 frames before the hold this makes 299 counted frames, or 4.98 s; three more
    // bring it to 5.03 s.
    Frames(239);
    EXPECT_TRUE(straws->isShow());
    Frames(3);
    EXPECT_FALSE(straws->isShow());
}

// The whole sequence runs 60 frames, or 1 s, so no board can close through its own timer and each
// change comes from a toggle.
TEST_F(PickerBoardsTest, StrawsAndToppingPickersShutEachOtherButTheGlassPickerStaysWithEither) {
    glass->Show();
    straws->ToogleShowHide();
    Frames(20);
    topping->ToogleShowHide();
    EXPECT_TRUE(topping->isShow());
    // The other board counts as closed as soon as the toggle returns, though it still needs its 18
    // frames to slide out.
    EXPECT_FALSE(straws->isShow());
    EXPECT_TRUE(glass->isShow());
    Frames(20);
    EXPECT_EQ(At(straws), Vector2(kHidden.x, kHidden.y));
    EXPECT_EQ(At(topping), Vector2(kShown.x, kShown.y));
    straws->ToogleShowHide();
    EXPECT_TRUE(straws->isShow());
    EXPECT_FALSE(topping->isShow());
    EXPECT_TRUE(glass->isShow());
    Frames(20);
    EXPECT_EQ(At(topping), Vector2(kHidden.x, kHidden.y));
    EXPECT_EQ(At(straws), Vector2(kShown.x, kShown.y));
    // Closing one leaves the other closed.
    straws->ToogleShowHide();
    EXPECT_FALSE(straws->isShow());
    // Guards against the link working in reverse, where closing straws would open topping again.
    EXPECT_FALSE(topping->isShow());
}

TEST_F(PickerBoardsTest, FewerTypesThanTilesHideTheRestAndMoreShowOnlyTheFirst) {
    // Two types for four tiles: tiles 0 and 1 take them in order, and tiles 2 and 3 are switched
    // off.
    straws->InitUI({TypeStraws::umbrela1, TypeStraws::kivi});
    ASSERT_EQ(straws->_uIStrawsItems.size(), 4u);
    EXPECT_TRUE(straws->_uIStrawsItems[0]->gameObject()->activeSelf());
    EXPECT_TRUE(straws->_uIStrawsItems[1]->gameObject()->activeSelf());
    EXPECT_FALSE(straws->_uIStrawsItems[2]->gameObject()->activeSelf());
    EXPECT_FALSE(straws->_uIStrawsItems[3]->gameObject()->activeSelf());
    EXPECT_EQ(straws->_uIStrawsItems[0]->typeStraws(), TypeStraws::umbrela1);
    EXPECT_EQ(straws->_uIStrawsItems[1]->typeStraws(), TypeStraws::kivi);

    const std::vector<TypeTopping> six = {TypeTopping::ice,    TypeTopping::kivi,   TypeTopping::cherry,
                                          TypeTopping::apple1, TypeTopping::orange, TypeTopping::lemon1};
    // Switched off by hand so that the fill has to turn it on again. Of the six types the first
    // four are used and the last two are dropped.
    topping->_uIToppingItems[3]->gameObject()->SetActive(false);
    topping->InitUI(six);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(topping->_uIToppingItems[i]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(topping->_uIToppingItems[i]->typeTopping(), six[i]) << i;
    }
    // Filled again with more, the hidden straws tiles come back.
    straws->InitUI({TypeStraws::_1, TypeStraws::_2, TypeStraws::_3, TypeStraws::_4, TypeStraws::_5});
    for (const auto& item : straws->_uIStrawsItems)
        EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(straws->_uIStrawsItems[3]->typeStraws(), TypeStraws::_4);
}

TEST_F(PickerBoardsTest, ItemTapsAskForTheirInterstitialsAndASwitchedOffPickerStopsListening) {
    straws->_uIStrawsItems[0]->Select_OnClick();
    topping->_uIToppingItems[0]->Select_OnClick();
    topping->_uIToppingItems[2]->Select_OnClick();
    glass->_uiGlassItems[0]->Select_OnClick(); // no badge: an unlocked glass
    AdsManager* ads = AdsManager::instance();
    EXPECT_EQ(ads->CountInterstitials("select_straw"), 1);
    EXPECT_EQ(ads->CountInterstitials("select_topping"), 2);
    EXPECT_EQ(ads->CountInterstitials("select_glass"), 1);
    // The total is 1 + 2 + 1, which also rules out requests under any other name.
    EXPECT_EQ(ads->interstitialRequests().size(), 4u);

    topping->ToogleShowHide();
    // Two seconds pass so that a stamp made by the later tap would differ from the one made at
    // opening.
    Frames(120);
    topping->gameObject()->SetActive(false);
    const float stamped = topping->timeInteractTopping();
    topping->_uIToppingItems[0]->Select_OnClick(); // its tile is switched off too, but still raises
    EXPECT_EQ(topping->timeInteractTopping(), stamped);
    // Gone altogether: the event no longer reaches it (and nothing dangles).
    Object::Destroy(topping->gameObject());
    // Gives the destruction a frame to take effect before the listener count is read.
    Frames(1);
    straws->_uIStrawsItems[0]->Select_OnClick();
    EXPECT_EQ(ads->CountInterstitials("select_straw"), 2);
    EXPECT_EQ(UIToppingItem::OnSelectTopping.size(), 0u);
}

} // namespace
