// A panel's timing: it activates at once on show, deactivates on hide only when its longest element
// animation has had its time, and runs its completion then; timing tweens are never cancelled.
#include "UiTestSupport.h"

#include "engine/tween/Tweens.h"
#include "ui/UIFade.h"
#include "ui/UIMove.h"
#include "ui/UIScale.h"

using namespace engine;
using namespace uitest;

namespace {

class PanelBaseTest : public UiTest {
protected:
    // A panel with a 0.2 s slide, a 0.5 s scale and, on an inactive object, a 0.7 s fade.
    PanelA* MakePanel(bool withInactiveElement = true) {
        SceneObject* o = UiObject("Panel");
        auto* panel = o->AddComponent<PanelA>();
        move = Element<UIMove>(o, 0.2f, "Slide");
        move->_hidePos = {0, -800, 0};
        move->_showPos = {0, 0, 0};
        scale = Element<UIScale>(o, 0.5f, "Pop");
        panel->m_elementAnims = {Ref<UIElementAnim>(move), Ref<UIElementAnim>(scale)};
        if (withInactiveElement) {
            SceneObject* shade = UiObject("Shade", o);
            shade->SetActive(false);
            shade->AddComponent<Image>();
            fade = shade->AddComponent<UIFade>();
            fade->m_duration = 0.7f;
            panel->m_elementAnims.emplace_back(fade);
        }
        o->SetActive(false);
        return panel;
    }
    // Frames until the callback has run (it must run within `limit`).
    int FramesUntil(const bool& flag, int limit = 300) {
        int n = 0;
        while (!flag && n < limit) {
            Frames(1);
            ++n;
        }
        return flag ? n : -1;
    }

    UIMove* move = nullptr;
    UIScale* scale = nullptr;
    UIFade* fade = nullptr;
};

TEST_F(PanelBaseTest, ShowActivatesAtOnceAndCompletesAfterTheLongestElementInactiveOnesIncluded) {
    PanelA* panel = MakePanel();
    bool done = false;
    panel->ActiveMe([&] { done = true; });
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(done);
    // 0.7 s of the inactive fade at 60 frames a second: the 42nd frame, not one sooner.
    EXPECT_EQ(FramesUntil(done), 42);
    // The inactive element played nothing.
    EXPECT_FALSE(fade->Tweener().IsActive());
    EXPECT_FALSE(fade->awoken());
}

TEST_F(PanelBaseTest, HideKeepsThePanelUpUntilItsTimeThenDeactivatesBeforeTheCallback) {
    PanelA* panel = MakePanel(false);
    panel->gameObject()->SetActive(true);
    bool activeInCallback = true;
    bool done = false;
    panel->DeActiveMe([&] {
        activeInCallback = panel->gameObject()->activeSelf();
        done = true;
    });
    Frames(29);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(done);
    Frames(1); // 0.5 s
    EXPECT_TRUE(done);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(activeInCallback);
}

TEST_F(PanelBaseTest, DefaultDurationsHideInAFifthOfASecond) {
    SceneObject* o = UiObject("Panel");
    auto* panel = o->AddComponent<PanelA>();
    auto* a = o->AddComponent<UIScale>();
    auto* b = UiObject("Child", o)->AddComponent<UIMove>();
    EXPECT_FLOAT_EQ(a->Duration(), 0.2f);
    panel->m_elementAnims = {Ref<UIElementAnim>(a), Ref<UIElementAnim>(b)};
    panel->DeActiveMe();
    Frames(11);
    EXPECT_TRUE(o->activeSelf());
    Frames(1);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(PanelBaseTest, WithoutElementsTheCallbackRunsOnTheNextTweenUpdateNotInsideTheCall) {
    auto* panel = UiObject("Panel")->AddComponent<PanelA>();
    panel->gameObject()->SetActive(false);
    int shown = 0, hidden = 0;
    panel->ActiveMe([&] { ++shown; });
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(shown, 0);
    Frames(1);
    EXPECT_EQ(shown, 1);
    panel->DeActiveMe([&] { ++hidden; });
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Frames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Frames(30);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PanelBaseTest, ShowingAShownPanelReplaysEveryEntranceFromItsHiddenValue) {
    PanelA* panel = MakePanel(false);
    panel->ActiveMe();
    Frames(40);
    auto* rt = move->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->anchoredPosition3D().y, 0.0f);
    panel->ActiveMe();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Frames(1); // the replay starts from the hidden position
    EXPECT_NEAR(rt->anchoredPosition3D().y, -800.0f + 800.0f / 12.0f, 0.01f);
    EXPECT_NEAR(scale->transform()->localScale().x, 1.0f / 30.0f, 1e-4f);
}

TEST_F(PanelBaseTest, HidingAHiddenPanelPlaysNothingButStillCallsBackAfterTheLongestDuration) {
    PanelA* panel = MakePanel();
    auto* rt = move->GetComponent<RectTransform>();
    rt->setAnchoredPosition3D({5, 5, 0});
    bool done = false;
    panel->DeActiveMe([&] { done = true; });
    EXPECT_FALSE(move->Tweener().IsActive());
    EXPECT_FALSE(scale->Tweener().IsActive());
    EXPECT_EQ(FramesUntil(done), 42);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(rt->anchoredPosition3D().x, 5.0f);
}

TEST_F(PanelBaseTest, AShowDuringAHideDoesNotStopTheHide) {
    PanelA* panel = MakePanel(false);
    panel->gameObject()->SetActive(true);
    std::vector<std::string> events;
    panel->DeActiveMe([&] { events.push_back("hidden"); });
    Frames(10);
    panel->ActiveMe([&] { events.push_back("shown"); });
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Frames(20); // the hide's 0.5 s are up
    EXPECT_EQ(events, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Switched off under the show: the show's scale is killed where it was. The hide's own scale tween was
    // never stopped and lands on its hidden scale in that frame, so the element is left hidden.
    EXPECT_FALSE(scale->Tweener().IsActive());
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 0.0f);
    EXPECT_EQ(move->GetComponent<RectTransform>()->anchoredPosition3D(), move->_ShowPos());
    Frames(5);
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 0.0f);
    Frames(10); // and then the show's
    EXPECT_EQ(events, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(PanelBaseTest, AbsentAndDestroyedElementsCountAsNothing) {
    SceneObject* o = UiObject("Panel");
    auto* panel = o->AddComponent<PanelA>();
    auto* gone = Element<UIScale>(o, 3.0f);
    panel->m_elementAnims = {Ref<UIElementAnim>(), Ref<UIElementAnim>(gone)};
    Object::DestroyImmediate(gone->gameObject());
    bool done = false;
    panel->DeActiveMe([&] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(PanelBaseTest, APanelDestroyedWhileItsHideIsTimingStillCallsBack) {
    PanelA* panel = MakePanel(false);
    panel->gameObject()->SetActive(true);
    bool done = false;
    panel->DeActiveMe([&] { done = true; });
    Frames(5);
    const TweenHandle slide = move->Tweener(), pop = scale->Tweener();
    Object::Destroy(panel->gameObject());
    Frames(1);
    // The elements' own tweens went with them; the panel's timing did not.
    EXPECT_FALSE(slide.IsActive());
    EXPECT_FALSE(pop.IsActive());
    EXPECT_EQ(FramesUntil(done), 24);
}

} // namespace
