// The element animations: where each starts and ends, how long it takes, and what happens to its tween
// when its element is switched off or destroyed mid-way.
#include "UiTestSupport.h"

#include "engine/tween/Tweens.h"
#include "ui/UIFade.h"
#include "ui/UIMove.h"
#include "ui/UIScale.h"

using namespace engine;
using namespace uitest;

namespace {

class ElementAnimTest : public UiTest {
protected:
    UIMove* Move(float duration = 0.2f) {
        auto* m = Element<UIMove>(nullptr, duration, "Slide");
        m->_hidePos = {0, -600, 0};
        m->_showPos = {120, 0, 0};
        rt = m->GetComponent<RectTransform>();
        rt->setAnchoredPosition3D({999, 999, 0}); // wherever it stood before
        return m;
    }
    UIScale* Scale(float duration = 0.2f) {
        auto* s = Element<UIScale>(nullptr, duration, "Pop");
        s->_hidePos = {0.5f, 0.5f, 1};
        s->_showPos = {1.5f, 1.5f, 1};
        return s;
    }
    UIFade* Fade(float duration = 0.2f) {
        auto* f = UiObject("Shade")->AddComponent<Image>()->gameObject()->AddComponent<UIFade>();
        f->m_duration = duration;
        f->_hideValue = {0, 0, 0, 0};
        f->_showValue = {0, 0, 0, 0.8f};
        img = f->GetComponent<Image>();
        img->color = Color::white();
        return f;
    }

    RectTransform* rt = nullptr;
    Image* img = nullptr;
};

// Each kind from its start to its end: the first frame moves one frame's worth from the start (the
// element jumps there first), the middle is halfway on a linear ease, the end lands exactly.
TEST_F(ElementAnimTest, EachKindRunsFromItsStartToItsEndInItsDuration) {
    struct Case {
        const char* name;
        bool show;
    };
    for (Case c : {Case{"show", true}, Case{"hide", false}}) {
        SCOPED_TRACE(c.name);
        UIMove* m = Move(0.5f);
        UIScale* s = Scale(0.5f);
        const Vector3 mFrom = c.show ? m->_HidePos() : m->_ShowPos(),
                      mTo = c.show ? m->_ShowPos() : m->_HidePos();
        const Vector3 sFrom = c.show ? s->_HidePos() : s->_ShowPos(),
                      sTo = c.show ? s->_ShowPos() : s->_HidePos();
        if (c.show) {
            m->Show();
            s->Show();
        } else {
            m->Hide();
            s->Hide();
        }
        Frames(1);
        EXPECT_NEAR(rt->anchoredPosition3D().x, mFrom.x + (mTo.x - mFrom.x) / 30.0f, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition3D().y, mFrom.y + (mTo.y - mFrom.y) / 30.0f, 1e-3f);
        EXPECT_NEAR(s->transform()->localScale().x, sFrom.x + (sTo.x - sFrom.x) / 30.0f, 1e-4f);
        Frames(14);
        EXPECT_NEAR(rt->anchoredPosition3D().y, (mFrom.y + mTo.y) / 2, 1e-3f);
        EXPECT_NEAR(s->transform()->localScale().y, (sFrom.y + sTo.y) / 2, 1e-4f);
        Frames(14);
        EXPECT_TRUE(m->Tweener().IsActive());
        Frames(1);
        EXPECT_FALSE(m->Tweener().IsActive());
        EXPECT_FALSE(s->Tweener().IsActive());
        EXPECT_EQ(rt->anchoredPosition3D(), mTo);
        EXPECT_EQ(s->transform()->localScale(), sTo);
        Object::DestroyImmediate(m->gameObject());
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ElementAnimTest, TheEaseIsLinearUnlessSet) {
    UIMove* m = Move(0.5f);
    m->Show();
    Frames(15);
    EXPECT_NEAR(rt->anchoredPosition3D().y, -300.0f, 1e-3f);
    m->_ease = Ease::OutQuad;
    m->Show();
    Frames(15);
    EXPECT_NEAR(rt->anchoredPosition3D().y, -600.0f + 600.0f * 0.75f, 1e-3f);
}

TEST_F(ElementAnimTest, FadeShowsFromTheHiddenColourEveryTimeAndHideLeavesTheColour) {
    UIFade* f = Fade(0.2f);
    EXPECT_FLOAT_EQ(f->Duration(), 0.2f);
    f->Show();
    Frames(6);
    EXPECT_NEAR(img->color.a, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(img->color.r, 0.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(img->color.a, 0.8f);
    f->Hide();
    EXPECT_FALSE(f->Tweener().IsActive());
    Frames(20);
    EXPECT_FLOAT_EQ(img->color.a, 0.8f);
    // Shown again: from the hidden colour, not from where it stands.
    f->Show();
    Frames(3);
    EXPECT_NEAR(img->color.a, 0.2f, 1e-4f);
    // Cut short by switching it off, then shown once more: again from the start.
    f->gameObject()->SetActive(false);
    f->gameObject()->SetActive(true);
    f->Show();
    Frames(3);
    EXPECT_NEAR(img->color.a, 0.2f, 1e-4f);
}

TEST_F(ElementAnimTest, AnInactiveElementPlaysNothing) {
    UIMove* m = Move();
    UIScale* s = Scale();
    UIFade* f = Fade();
    SceneObject* holder = UiObject("Holder");
    m->gameObject()->SetParent(holder, false);
    holder->SetActive(false); // active itself, not in the hierarchy
    s->gameObject()->SetActive(false);
    f->gameObject()->SetActive(false);
    m->Show();
    s->Show();
    f->Show();
    Frames(20);
    EXPECT_FALSE(m->Tweener().IsActive());
    EXPECT_FALSE(s->Tweener().IsActive());
    EXPECT_FALSE(f->Tweener().IsActive());
    EXPECT_EQ(rt->anchoredPosition3D(), (Vector3{999, 999, 0}));
    EXPECT_EQ(s->transform()->localScale(), Vector3::one());
    EXPECT_EQ(img->color, Color::white());
}

// Switched off mid-way (its panel hidden under it): a scale or fade stops where it is, a slide goes on.
TEST_F(ElementAnimTest, SwitchingOffKillsScaleAndFadeButNotMove) {
    UIMove* m = Move(0.5f);
    UIScale* s = Scale(0.5f);
    UIFade* f = Fade(0.5f);
    m->Show();
    s->Show();
    f->Show();
    Frames(15);
    for (SceneObject* o : {m->gameObject(), s->gameObject(), f->gameObject()})
        o->SetActive(false);
    EXPECT_FALSE(s->Tweener().IsActive());
    EXPECT_FALSE(f->Tweener().IsActive());
    EXPECT_TRUE(m->Tweener().IsActive());
    const float scaleThen = s->transform()->localScale().x;
    const float alphaThen = img->color.a;
    Frames(20);
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, scaleThen);
    EXPECT_FLOAT_EQ(alphaThen, 0.4f);
    EXPECT_FLOAT_EQ(img->color.a, alphaThen); // not completed either
    EXPECT_EQ(rt->anchoredPosition3D(), m->_ShowPos());
}

TEST_F(ElementAnimTest, DestroyingAnElementKillsEveryTweenOfItsTransformWithoutCompleting) {
    UIMove* m = Move(0.5f);
    m->Show();
    bool completed = false;
    // Another tween on the same transform, started by someone else.
    TweenHandle other = Tweens::Scale(m->transform(), 3.0f, 1.0f).OnComplete([&] { completed = true; });
    Frames(10);
    const TweenHandle slide = m->Tweener();
    Object::DestroyImmediate(m);
    EXPECT_FALSE(slide.IsActive());
    EXPECT_FALSE(other.IsActive());
    const Vector3 where = rt->anchoredPosition3D();
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(rt->anchoredPosition3D(), where);
}

TEST_F(ElementAnimTest, OnlyTheLatestHandleIsKeptAndTheEarlierTweenRunsOn) {
    UIScale* s = Scale(0.5f);
    s->Show();
    const TweenHandle first = s->Tweener();
    Frames(5);
    s->Hide();
    EXPECT_NE(s->Tweener(), first);
    EXPECT_TRUE(first.IsActive());
    // Switching off now kills only the latest one.
    s->gameObject()->SetActive(false);
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(s->Tweener().IsActive());
}

TEST_F(ElementAnimTest, DurationAndTweenerAccessors) {
    UIMove* m = Move();
    m->setDuration(0.35f);
    EXPECT_FLOAT_EQ(m->Duration(), 0.35f);
    m->Show();
    TweenHandle h = m->Tweener();
    EXPECT_FLOAT_EQ(h.Duration(), 0.35f);
    m->setTweener({});
    EXPECT_FALSE(m->Tweener().IsActive());
    EXPECT_TRUE(h.IsActive());
}

TEST_F(ElementAnimTest, AMoveWithoutALayoutRectangleWarnsAndStaysPut) {
    auto* m = SceneObject::Create("Bare")->AddComponent<UIMove>();
    EXPECT_EQ(Lines(LogLevel::Warning, "UIMove on 'Bare' has no RectTransform; it stays put"), 1);
    m->Show();
    m->Hide();
    Frames(20);
    EXPECT_FALSE(m->Tweener().IsActive());
}

} // namespace
