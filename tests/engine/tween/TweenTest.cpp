#include "TweenFixture.h"

using namespace engine;

TEST_F(TweenTest, PlainValueFollowsItsCurveAndEndsExactly) {
    float linear = -1.0f, eased = -1.0f;
    int completions = 0;
    std::int64_t completedOn = 0;
    Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { linear = v; }).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        completedOn = Frame();
    });
    TweenHandle h = Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { eased = v; }); // default easing

    Frames(30);
    EXPECT_FLOAT_EQ(linear, 5.0f);
    EXPECT_FLOAT_EQ(eased, 7.5f); // out-quad at one half
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);
    Frames(29);
    EXPECT_LT(linear, 10.0f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(linear, 10.0f);
    EXPECT_EQ(eased, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOn, 60);
    EXPECT_FALSE(h.IsActive());
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TransformShortcutsReadTheStartWhenTheyStart) {
    SceneObject* obj = SceneObject::Create("glass");
    Transform* t = obj->transform();
    t->setPosition({1, 2, 3});
    Tweens::MoveY(t, -1.75f, 0.5f).SetEase(Ease::Linear);
    Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    // Moved before the first frame: the tween starts from where the transform is when it starts.
    t->setPosition({1, 0, 3});
    Frames(15);
    EXPECT_FLOAT_EQ(t->position().y, -0.875f);
    EXPECT_EQ(t->position().x, 1.0f); // a single axis is tweened, the others are left alone
    EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
    Frames(15);
    EXPECT_EQ(t->position(), (Vector3{1, -1.75f, 3}));
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));

    SceneObject* child = SceneObject::Create("child", obj);
    Tweens::LocalMove(child->transform(), {0, 1, 0}, 0.1f);
    Frames(6);
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(child->transform()->position(), (Vector3{1, 0.25f, 3})); // under a parent of scale 2
}

TEST_F(TweenTest, GettersAndSettersOfEveryValueKind) {
    Vector2 anchored{0, 0};
    Color colour = Color::clear();
    float fill = 0.0f;
    int coins = 100;
    std::vector<int> shown;
    Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{10, -20}, 0.25f);
    Tweens::To([&] { return colour; }, [&](const Color& c) { colour = c; }, Color::black(), 0.25f);
    Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.25f);
    Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 1000, 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { shown.push_back(coins); });
    Frames(15);
    EXPECT_EQ(anchored, (Vector2{10, -20}));
    EXPECT_EQ(colour, Color::black());
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(coins, 325); // a quarter of the way, linear, and a whole number
    Frames(45);
    EXPECT_EQ(coins, 1000);
    ASSERT_EQ(shown.size(), 60u);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i] - shown[i - 1], 15);
}

TEST_F(TweenTest, LoopsRestartAndCountSteps) {
    float v = 0.0f;
    int steps = 0, completions = 0;
    TweenHandle h = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; })
                        .SetEase(Ease::Linear)
                        .SetLoops(3)
                        .OnStepComplete([&] { ++steps; })
                        .OnComplete([&] { ++completions; });
    Frames(90);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(h.CompletedLoops(), 1);
    Frames(89);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoGoesBackAlongTheSameCurve) {
    float linear = 0.0f, eased = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { linear = x; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { eased = x; }).SetLoops(2, LoopType::Yoyo);
    Frames(75); // 1.25 s: a quarter of the way back
    EXPECT_FLOAT_EQ(linear, 0.75f);
    EXPECT_FLOAT_EQ(eased, 0.9375f); // the way back plays the out-quad curve in reverse
    Frames(45);
    EXPECT_EQ(linear, 0.0f); // two loops: there and back again
    EXPECT_EQ(eased, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Three loops back and forth end at the end value; incremental loops carry on.
    float odd = 0.0f, inc = 0.0f;
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float x) { odd = x; }).SetLoops(3, LoopType::Yoyo);
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float x) { inc = x; }).SetLoops(2, LoopType::Incremental);
    Frames(90);
    EXPECT_EQ(odd, 1.0f);
    EXPECT_EQ(inc, 2.0f);
}

// Durations as the game writes them (0.15 s, 0.1 s) land on whole frames: 9 and 6 at 60 frames a second.
TEST_F(TweenTest, PulseScaleThereAndBack) {
    Transform* coin = SceneObject::Create("coin")->transform();
    int done = 0;
    Tweens::Scale(coin, Vector3::one() * 1.15f, 0.15f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++done;
    });
    Frames(9); // at the peak
    EXPECT_FLOAT_EQ(coin->localScale().x, 1.15f);
    Frames(8);
    EXPECT_GT(coin->localScale().x, 1.0f);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(coin->localScale(), Vector3::one());
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilCompletedByHand) {
    float v = 0.0f;
    int completions = 0;
    TweenHandle h = Tweens::Value(0.0f, 1.0f, 0.1f, [&](float x) { v = x; })
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { ++completions; });
    Frames(600);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.CompletedLoops(), 100);
    Frames(3); // 0.05 s into loop 100, going forward again
    h.Complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItEnds) {
    float source = 0.0f;
    int updates = 0;
    std::int64_t completedOn = 0;
    Tweens::To([&] { return source; }, [&](float v) { source = v; }, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { completedOn = Frame(); });
    Frames(20);
    EXPECT_EQ(updates, 0);
    source = 4.0f; // changed during the delay: the tween starts from here
    Frames(10);
    EXPECT_EQ(source, 4.0f);
    EXPECT_EQ(updates, 1); // started on frame 30 at its start value
    Frames(15);
    EXPECT_FLOAT_EQ(source, 7.0f);
    Frames(15);
    EXPECT_EQ(source, 10.0f);
    EXPECT_EQ(completedOn, 60);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    float v = 0.0f;
    TweenHandle h = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Frames(15);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    Frames(100);
    EXPECT_FLOAT_EQ(v, 0.25f);
    h.Play();
    Frames(45);
    EXPECT_EQ(v, 1.0f);
}
