#include "TweenFixture.h"

using namespace engine;

// The slide-in of a panel element: a tween to the shown position, then both ends set and played, so the
// element jumps to its hidden position first wherever it was.
TEST_F(TweenTest, ChangeValuesBeforeTheFirstFrameSetsBothEnds) {
    Transform* element = SceneObject::Create("element")->transform();
    element->setLocalPosition({7, 7, 0});
    const Vector3 hidden{0, -500, 0}, shown{0, 0, 0};
    TweenHandle h = Tweens::LocalMove(element, shown, 0.2f).SetEase(Ease::Linear);
    h.ChangeStartValue(hidden);
    h.ChangeEndValue(shown);
    EXPECT_FLOAT_EQ(h.Duration(), 0.2f); // unchanged
    Frames(1);
    EXPECT_FLOAT_EQ(element->localPosition().y, -500.0f + 500.0f / 12.0f);
    EXPECT_EQ(element->localPosition().x, 0.0f);
    Frames(12);
    EXPECT_EQ(element->localPosition(), shown);
}

TEST_F(TweenTest, ChangeEndValueMidwayRewindsWithoutPausing) {
    float v = 0.0f;
    TweenHandle h = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Frames(30);
    h.ChangeEndValue(2.0f, 0.5f);
    EXPECT_EQ(v, 0.0f); // back at the start at once
    EXPECT_TRUE(h.IsPlaying());
    Frames(15);
    EXPECT_FLOAT_EQ(v, 1.0f);
    h.ChangeValues(10.0f, 20.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(v, 15.0f);
    Frames(15);
    EXPECT_EQ(v, 20.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ChangeEndValueCanSnapTheStartToTheCurrentValue) {
    float source = 3.0f;
    TweenHandle h =
        Tweens::To([&] { return source; }, [&](float x) { source = x; }, 5.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30); // at 4
    h.ChangeEndValue(0.0f, 1.0f, true);
    Frames(30);
    EXPECT_FLOAT_EQ(source, 2.0f);
}

TEST_F(TweenTest, ChangeWithAnotherTypeIsRefused) {
    float v = 0.0f;
    TweenHandle h = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    h.ChangeEndValue(Vector3{1, 2, 3});
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "another type"));
    Frames(60);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, KeptTweenRestartsAfterCompleting) {
    float v = 0.0f;
    int completions = 0;
    TweenHandle h = Tweens::Value(0.0f, 1.0f, 0.5f, [&](float x) { v = x; })
                        .SetEase(Ease::Linear)
                        .SetAutoKill(false)
                        .OnComplete([&] { ++completions; });
    Frames(40);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(v, 1.0f);
    h.Restart();
    EXPECT_EQ(v, 0.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(v, 0.5f);
    Frames(15);
    EXPECT_EQ(completions, 2);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, OldHandlesNeverReachANewTween) {
    TweenHandle old = Tweens::Value(0.0f, 1.0f, 0.1f, nullptr);
    Frames(10);
    EXPECT_FALSE(old.IsActive());
    float v = 0.0f;
    TweenHandle fresh = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { v = x; });
    old.Kill();
    old.SetEase(Ease::InBack);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NE(old, fresh);
    Frames(60);
    EXPECT_EQ(v, 1.0f);
}

TEST(TweenWithoutEngine, IsRefusedWithAnError) {
    Debug::ClearRecent();
    TweenHandle h = Tweens::DelayedCall(1.0f, [] {});
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "no engine is running"));
    h.Kill(true);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}
