#include "TweenFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Starts a routine and a tween of the same length side by side, from its Update.
class SideBySide : public Behaviour {
    ENGINE_COMPONENT(SideBySide)
public:
    std::int64_t startOn = 1;
    float seconds = 0.5f;
    void Update() override {
        if (Time::frameCount() != startOn) return;
        StartCoroutine(Wait());
        Tweens::DelayedCall(seconds, [] { g_log.push_back("tween@" + std::to_string(Time::frameCount())); });
        Tweens::Value(0.0f, 1.0f, seconds, nullptr).OnComplete([] {
            g_log.push_back("value@" + std::to_string(Time::frameCount()));
        });
    }
    Routine Wait() {
        co_await engine::Wait::Seconds(seconds);
        g_log.push_back("routine@" + std::to_string(Time::frameCount()));
    }
};

} // namespace

TEST_F(TweenTest, CompletesInTheSameFrameAsARoutineAndAfterIt) {
    g_log.clear();
    SideBySide* s = SceneObject::Create("probe")->AddComponent<SideBySide>();
    s->startOn = 3;
    Frames(40);
    // 0.5 s at 60 frames a second after frame 3 is frame 33.
    EXPECT_EQ(g_log, (std::vector<std::string>{"routine@33", "tween@33", "value@33"}));

    // 0.2 s, the panels' element length: twelve frames, for both.
    g_log.clear();
    s->startOn = 50;
    s->seconds = 0.2f;
    Frames(30);
    EXPECT_EQ(g_log, (std::vector<std::string>{"routine@62", "tween@62", "value@62"}));
}

TEST_F(TweenTest, TimerTweens) {
    std::vector<std::int64_t> fired;
    // A plain value used only for its length, and a delayed call.
    Tweens::Value(0, 0, 0.5f, nullptr).OnComplete([&] { fired.push_back(Frame()); });
    Tweens::DelayedCall(0.25f, [&] { fired.push_back(Frame()); });
    Frames(40);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{15, 30}));
}

namespace {
// Starts a zero-length timer from Update and records when it fires.
class ZeroTimer : public Behaviour {
    ENGINE_COMPONENT(ZeroTimer)
public:
    std::vector<std::string>* log = nullptr;
    void Update() override {
        if (Time::frameCount() != 2) return;
        log->push_back("start");
        Tweens::DelayedCall(0.0f, [this] { log->push_back("fired@" + std::to_string(Time::frameCount())); });
        log->push_back("after start");
    }
    void LateUpdate() override {
        if (Time::frameCount() == 2) log->push_back("late");
    }
};
} // namespace

TEST_F(TweenTest, ZeroLengthTimerFiresInTheNextTweenStepNotInsideTheCall) {
    std::vector<std::string> log;
    SceneObject::Create("timer")->AddComponent<ZeroTimer>()->log = &log;
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after start", "fired@2", "late"}));
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensOnly) {
    float scaled = 0.0f, unscaled = 0.0f;
    int unscaledCalls = 0;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { scaled = x; }).SetEase(Ease::Linear);
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { unscaled = x; }).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::DelayedCall(
        0.5f, [&] { ++unscaledCalls; }, true);
    Frames(15);
    Time::setTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    EXPECT_EQ(unscaledCalls, 1);
    Time::setTimeScale(0.5f);
    Frames(30); // a quarter second of scaled time
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_EQ(unscaled, 1.0f);
}
