#include "TweenFixture.h"

using namespace engine;

TEST_F(TweenTest, KillLeavesTheValueKillCompleteJumpsToTheEnd) {
    std::vector<std::string> events;
    float a = 0.0f, b = 0.0f;
    TweenHandle ha = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { a = x; })
                         .SetEase(Ease::Linear)
                         .OnComplete([&] { events.push_back("a.complete"); })
                         .OnKill([&] { events.push_back("a.kill"); });
    TweenHandle hb = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { b = x; })
                         .SetEase(Ease::Linear)
                         .SetLoops(3, LoopType::Yoyo)
                         .OnUpdate([&] { events.push_back("b.update"); })
                         .OnComplete([&] { events.push_back("b.complete"); })
                         .OnKill([&] { events.push_back("b.kill"); });
    Frames(30);
    events.clear();

    ha.Kill();
    EXPECT_EQ(a, 0.5f);
    EXPECT_FALSE(ha.IsActive());
    hb.Kill(true);
    EXPECT_EQ(b, 1.0f); // the end of the last (third, forward) loop
    EXPECT_FALSE(hb.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"a.kill", "b.update", "b.complete", "b.kill"}));

    events.clear();
    Frames(60);
    EXPECT_TRUE(events.empty());
    ha.Kill(true); // a dead handle does nothing
    EXPECT_EQ(a, 0.5f);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTarget) {
    Transform* first = SceneObject::Create("first")->transform();
    Transform* second = SceneObject::Create("second")->transform();
    int completions = 0;
    Tweens::MoveX(first, 4.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Scale(first, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::MoveX(second, 4.0f, 1.0f);
    float plain = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { plain = x; });
    Frames(30);
    const float movedBefore = first->position().x;

    EXPECT_TRUE(Tweens::IsTweening(first));
    EXPECT_EQ(Tweens::Kill(first), 2);
    EXPECT_FALSE(Tweens::IsTweening(first));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0); // plain values have no target and are never hit
    Frames(10);
    EXPECT_EQ(first->position().x, movedBefore);
    EXPECT_GT(second->position().x, movedBefore);
    EXPECT_GT(plain, 0.75f);

    EXPECT_EQ(Tweens::Kill(second, true), 1);
    EXPECT_EQ(second->position().x, 4.0f);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int bUpdates = 0;
    TweenHandle hb;
    // a kills itself on its third update, and kills b, which comes after it in the same pass.
    int aUpdates = 0;
    TweenHandle ha = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { a = x; });
    ha.OnUpdate([&] {
        if (++aUpdates == 3) {
            ha.Kill();
            hb.Kill();
            // A tween started here joins the next pass, with no time lost.
            Tweens::Value(0.0f, 1.0f, 0.5f, [&](float x) { c = x; }).SetEase(Ease::Linear);
        }
    });
    hb = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { b = x; }).OnUpdate([&] { ++bUpdates; });
    Frames(3);
    EXPECT_EQ(aUpdates, 3);
    EXPECT_EQ(bUpdates, 2);
    const float aAtKill = a;
    Frames(30);
    EXPECT_EQ(a, aAtKill);
    EXPECT_EQ(bUpdates, 2);
    EXPECT_EQ(c, 1.0f);
    // A completion that restarts the work with a new tween (a chain).
    int chained = 0;
    std::function<void()> next = [&] {
        if (++chained < 3) Tweens::DelayedCall(0.1f, next);
    };
    Tweens::DelayedCall(0.1f, next);
    Frames(17);
    EXPECT_EQ(chained, 2);
    Frames(1);
    EXPECT_EQ(chained, 3);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenQuietly) {
    SceneObject* obj = SceneObject::Create("topping");
    Transform* t = obj->transform();
    int completions = 0, kills = 0;
    Tweens::Move(t, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    TweenHandle scale = Tweens::Scale(t, 2.0f, 1.0f);
    Frames(10);
    Object::Destroy(obj);
    Frames(1); // destroyed at the end of this frame
    EXPECT_EQ(kills, 0);
    Frames(100);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

namespace {
// Destroys its object in Update, before the frame's tween step.
class Destroyer : public Behaviour {
    ENGINE_COMPONENT(Destroyer)
public:
    SceneObject* victim = nullptr;
    std::int64_t onFrame = 0;
    void Update() override {
        if (Time::frameCount() == onFrame && victim) {
            Object::DestroyImmediate(victim);
            victim = nullptr;
        }
    }
};
} // namespace

TEST_F(TweenTest, TargetDestroyedEarlierInTheFrameIsNeverWritten) {
    SceneObject* obj = SceneObject::Create("element");
    Destroyer* d = SceneObject::Create("destroyer")->AddComponent<Destroyer>();
    d->victim = obj;
    d->onFrame = 5;
    int setterCalls = 0;
    Transform* t = obj->transform();
    Ref<Transform> ref(t);
    Tweens::To([] { return 0.0f; }, [&](float) { ++setterCalls; }, 1.0f, 1.0f).SetTarget(t);
    Tweens::LocalMoveX(t, 3.0f, 1.0f);
    Frames(4);
    EXPECT_EQ(setterCalls, 4);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(setterCalls, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Killing by a destroyed target, completing or not, finds nothing to write to.
    EXPECT_EQ(Tweens::Kill(t, true), 0);
}
