// The buffet's belt: its type sequence and timing, the ride and its end, the two lines, dropping a
// topping by touch, stopping, cancelling and the missing-template failure.
#include <algorithm>

#include "ToppingWorld.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace topping_test;

namespace {

class ConveyorTest : public ToppingWorld {
protected:
    ConveyorController* belt() { return ConveyorController::I(); }
    // The belt's toppings in the order they were put on, alive or not, watched frame by frame.
    struct Seen {
        Ref<ToppingBase> topping;
        TypeTopping type;
        int64_t frame;
    };
    void Watch(int frames) {
        for (int i = 0; i < frames; ++i) {
            Collect();
            engine.Step();
        }
        Collect();
    }
    void Collect() {
        const auto& list = belt()->toppings();
        for (std::size_t i = seenFromList; i < list.size(); ++i)
            if (ToppingBase* t = list[i].get()) seen.push_back({t, t->InfoSO()->Type, Time::frameCount()});
        seenFromList = list.size();
    }
    Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    std::vector<Seen> seen;
    std::size_t seenFromList = 0;
};

TEST_F(ConveyorTest, EveryTypeComesByInTurnFromTheRedcurrantOnEveryTwoSeconds) {
    const int64_t start = Time::frameCount();
    belt()->StartConveyor(false);
    // The first one at once.
    ASSERT_EQ(belt()->toppings().size(), 1u);
    Watch(120 * 23);
    ASSERT_EQ(seen.size(), 24u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(static_cast<int>(seen[i].type), static_cast<int>((13 + i) % 20)) << i;
        EXPECT_EQ(seen[i].frame - start, static_cast<int64_t>(120 * i)) << i;
    }
    // The list keeps every one since the start; only the last five are still riding.
    EXPECT_EQ(belt()->toppings().size(), 24u);
    int riding = 0;
    for (const auto& t : belt()->toppings())
        riding += t ? 1 : 0;
    EXPECT_EQ(riding, 5);
}

TEST_F(ConveyorTest, AToppingRidesTheBeltInTenSecondsAndIsGoneAtItsEnd) {
    belt()->StartConveyor(false);
    Ref<ToppingBase> t = belt()->toppings().front();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isInConveyor());
    EXPECT_TRUE(t->rigidbody2D()->isKinematic());
    EXPECT_EQ(t->gameObject()->parent(), belt()->_contain->gameObject());
    EXPECT_EQ(t->transform()->position(), (Vector3{-4.5f, 3.9f, 0}));
    Frames(300);
    // Half way at an even pace.
    EXPECT_NEAR(t->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t->transform()->position().y, 3.9f);
    Frames(299);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->transform()->position().x, 4.5f - 0.015f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(t) << "destroyed on arrival";
}

TEST_F(ConveyorTest, WithGlassZeroTheBeltRunsOnePointFourLower) {
    struct Line {
        bool glassZero;
        float path, picture;
    };
    for (Line l : {Line{false, 3.9f, 3.65f}, Line{true, 2.5f, 2.25f}}) {
        belt()->StartConveyor(l.glassZero);
        EXPECT_TRUE(belt()->_render->activeSelf());
        EXPECT_EQ(belt()->_render->transform()->position(), (Vector3{0, l.picture, 0}));
        EXPECT_EQ(belt()->_startPos->position(), (Vector3{-4.5f, l.path, 0}));
        EXPECT_EQ(belt()->_endPos->position(), (Vector3{4.5f, l.path, 0}));
        Frames(200);
        for (const auto& t : belt()->toppings())
            if (t) {
                EXPECT_FLOAT_EQ(t->transform()->position().y, l.path);
            }
        belt()->StopConveyor();
        EXPECT_FALSE(belt()->_render->activeSelf());
    }
}

TEST_F(ConveyorTest, HoldingAFingerOnTheBeltDropsThePassingToppingsIntoTheGlass) {
    Input::SetScreenSize(Screen::width(), Screen::height());
    belt()->StartConveyor(false);
    Ref<ToppingBase> first = belt()->toppings().front();
    // Nothing is dropped while nobody touches.
    Frames(200);
    EXPECT_TRUE(first->isInConveyor());
    EXPECT_FALSE(panel->_btnNexts[1]->activeSelf());
    // Hold a finger where the belt passes over the glass: the first topping gets there at 5 s.
    ScriptedInput::MouseDown(0, ScreenOf({0.0f, 3.9f, 0}));
    ASSERT_TRUE(engine.RunUntil([&] { return first && !first->isInConveyor(); }, 200));
    EXPECT_TRUE(panel->_btnNexts[1]->activeSelf());
    EXPECT_FALSE(panel->_btnNexts[0]->activeSelf());
    EXPECT_FALSE(first->rigidbody2D()->isKinematic());
    EXPECT_EQ(first->gameObject()->parent(), GlassController::I()->gameObject());
    const float droppedAt = first->transform()->position().x;
    EXPECT_NEAR(droppedAt, 0.0f, 0.35f);
    // It falls into the glass and is no longer carried along, even after the ride's ten seconds.
    Frames(120);
    ASSERT_TRUE(first);
    EXPECT_LT(first->transform()->position().y, kRimY);
    EXPECT_GT(first->transform()->position().y, kBottomY);
    EXPECT_LT(std::fabs(first->transform()->position().x), kInnerHalfWidth);
    // Still held: the next one is dropped too when it passes.
    Ref<ToppingBase> second = belt()->toppings()[1];
    ASSERT_TRUE(engine.RunUntil([&] { return second && !second->isInConveyor(); }, 200));
    ScriptedInput::MouseUp(0);
    Frames(600);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(ConveyorTest, TappingADroppedToppingShowsTheButtonAgainAndNothingElse) {
    Input::SetScreenSize(Screen::width(), Screen::height());
    belt()->StartConveyor(false);
    Ref<ToppingBase> t = belt()->toppings().front();
    t->Drop();
    // Hold it still in the air so the finger finds it.
    t->rigidbody2D()->setGravityScale(0.0f);
    t->rigidbody2D()->setVelocity({0, 0});
    t->transform()->setPosition({-2.0f, 0.5f, 0});
    Frames(2);
    const Vector3 before = t->transform()->position();
    panel->SetActiveBtnNext(false, 1);
    ScriptedInput::Tap(ScreenOf({-2.0f, 0.5f, 0}), 1);
    Frames(3);
    EXPECT_TRUE(panel->_btnNexts[1]->activeSelf());
    EXPECT_EQ(t->gameObject()->parent(), GlassController::I()->gameObject());
    EXPECT_FALSE(t->isInConveyor());
    // Where it was, give or take the little it drifts in three frames.
    EXPECT_NEAR(t->transform()->position().x, before.x, 0.03f);
    EXPECT_NEAR(t->transform()->position().y, before.y, 0.03f);
}

TEST_F(ConveyorTest, StopRemovesTheRidingToppingsKeepsTheDroppedOnesAndEndsTheSpawning) {
    belt()->StartConveyor(false);
    Frames(120 * 3);
    ASSERT_EQ(belt()->toppings().size(), 4u);
    Ref<ToppingBase> dropped = belt()->toppings()[1];
    dropped->Drop();
    std::vector<Ref<ToppingBase>> all(belt()->toppings().begin(), belt()->toppings().end());
    belt()->StopConveyor();
    EXPECT_FALSE(belt()->isActive());
    EXPECT_TRUE(belt()->toppings().empty());
    Frames(1);
    for (const auto& t : all)
        EXPECT_EQ(static_cast<bool>(t), t.get() == dropped.get());
    // No more toppings come, and touches are not answered.
    Frames(120 * 3);
    EXPECT_TRUE(belt()->toppings().empty());
    EXPECT_EQ(belt()->_contain->childCount(), 0);
    // Started again, it begins the sequence anew.
    belt()->StartConveyor(false);
    EXPECT_EQ(belt()->toppings().front()->InfoSO()->Type, TypeTopping::krasnaya_smorodina);
}

TEST_F(ConveyorTest, AToppingsOwnStopTakesItOnlyWhileItRides) {
    belt()->StartConveyor(false);
    Frames(120);
    Ref<ToppingBase> riding = belt()->toppings()[0];
    Ref<ToppingBase> dropped = belt()->toppings()[1];
    dropped->Drop();
    riding->StopConveyor();
    dropped->StopConveyor();
    Frames(1);
    EXPECT_FALSE(riding);
    EXPECT_TRUE(dropped);
}

TEST_F(ConveyorTest, AStartWhileRunningReplacesTheSpawnerSoOneStopEndsIt) {
    belt()->StartConveyor(false);
    Frames(60);
    belt()->StartConveyor(false);
    Frames(240);
    // One after the other from the second start: at 0, 2 and 4 s.
    EXPECT_EQ(belt()->toppings().size(), 1u + 3u);
    belt()->StopConveyor();
    Frames(600);
    EXPECT_TRUE(belt()->toppings().empty());
}

TEST_F(ConveyorTest, SwitchingTheBeltOffCancelsItsSpawner) {
    belt()->StartConveyor(false);
    Frames(10);
    belt()->gameObject()->SetActive(false);
    Frames(600);
    EXPECT_EQ(belt()->toppings().size(), 1u);
    Object::Destroy(belt()->gameObject());
    Frames(600); // nothing is left to wake up
}

class ConveyorWithoutOrange : public ConveyorTest {
protected:
    void BuildTable(Scene& s) override {
        app::BuildToppings(s, rig);
        // The table as authored without orange (15).
        ToppingConfig* config = nullptr;
        for (SceneObject* r : s.GetRootGameObjects())
            if (!config) config = r->GetComponentInChildren<ToppingConfig>(true);
        auto& d = config->_toppingDict;
        for (std::size_t i = 0; i < d.keyData.size(); ++i)
            if (d.keyData[i] == TypeTopping::orange) {
                d.keyData.erase(d.keyData.begin() + static_cast<std::ptrdiff_t>(i));
                d.valueData.erase(d.valueData.begin() + static_cast<std::ptrdiff_t>(i));
            }
        d.OnAfterDeserialize();
    }
};

TEST_F(ConveyorWithoutOrange, AMissingTemplateEndsTheBeltsSpawningWithAnError) {
    Debug::ClearRecent();
    belt()->StartConveyor(false);
    Watch(120 * 5);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, TypeTopping::krasnaya_smorodina);
    EXPECT_EQ(seen[1].type, TypeTopping::lemon1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "no topping template for 'orange'"));
    EXPECT_TRUE(belt()->isActive());
}

} // namespace
