// Event channels, their delegates, the fade colour rule, the load channel's warning and the listeners.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "foundation/BoolEventChannelSO.h"
#include "foundation/FadeChannelSO.h"
#include "foundation/FloatEventChannelSO.h"
#include "foundation/FoundationAssetTypes.h"
#include "foundation/IntEventChannelSO.h"
#include "foundation/IntEventListener.h"
#include "foundation/LoadEventChannelSO.h"
#include "foundation/SceneObjectEventChannelSO.h"
#include "foundation/TransformEventChannelSO.h"
#include "foundation/VoidEventChannelSO.h"
#include "foundation/VoidEventListener.h"
#include "startup/GameplaySO.h"

using namespace engine;

namespace {

struct Recorder {
    std::vector<std::string> calls;
    void A() { calls.push_back("A"); }
    void B() { calls.push_back("B"); }
};

class ChannelTest : public ::testing::Test {
protected:
    Engine engine;
};

} // namespace

TEST_F(ChannelTest, DelegateIsNoneUntilAddedAndAgainAfterTheLastRemoval) {
    Delegate<> d;
    Recorder r;
    EXPECT_FALSE(d);
    d.Add<&Recorder::A>(&r);
    DelegateKey lambda = d.Add([&] { r.calls.push_back("L"); });
    d.Add<&Recorder::B>(&r);
    d.Invoke();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "L", "B"}));

    // A member handler is removed by the same object and method; another object's does not match.
    Recorder other;
    d.Remove<&Recorder::A>(&other);
    EXPECT_EQ(d.size(), 3u);
    d.Remove<&Recorder::A>(&r);
    d.Remove(lambda);
    EXPECT_TRUE(d);
    d.Remove<&Recorder::B>(&r);
    EXPECT_FALSE(d);
    EXPECT_TRUE(d == nullptr);
}

TEST_F(ChannelTest, HandlersChangedDuringARaiseApplyFromTheNextRaise) {
    Delegate<int> d;
    std::vector<int> seen;
    DelegateKey second{};
    d.Add([&](int v) {
        seen.push_back(v);
        d.Remove(second);
        d.Add([&](int w) { seen.push_back(100 + w); });
    });
    second = d.Add([&](int v) { seen.push_back(10 + v); });
    d.Invoke(1); // both original handlers run
    EXPECT_EQ(seen, (std::vector<int>{1, 11}));
}

TEST_F(ChannelTest, EveryChannelDeliversItsPayloadAndIgnoresRaisesWithoutSubscribers) {
    auto* v = Assets::Create<VoidEventChannelSO>("Void");
    auto* b = Assets::Create<BoolEventChannelSO>("Bool");
    auto* f = Assets::Create<FloatEventChannelSO>("Float");
    auto* i = Assets::Create<IntEventChannelSO>("Int");
    auto* so = Assets::Create<SceneObjectEventChannelSO>("Object");
    auto* t = Assets::Create<TransformEventChannelSO>("Transform");
    SceneObject* obj = SceneObject::Create("Payload");

    // Nothing subscribed: nothing happens, nothing is logged.
    Debug::ClearRecent();
    v->RaiseEvent();
    b->RaiseEvent(true);
    f->RaiseEvent(0.5f);
    i->RaiseEvent(3);
    so->RaiseEvent(obj);
    t->RaiseEvent(obj->transform());
    EXPECT_TRUE(Debug::Recent().empty());

    int voids = 0;
    bool gotBool = false;
    float gotFloat = 0;
    int gotInt = 0;
    SceneObject* gotObj = nullptr;
    Transform* gotTransform = nullptr;
    v->OnEventRaised.Add([&] { ++voids; });
    b->OnEventRaised.Add([&](bool x) { gotBool = x; });
    f->OnEventRaised.Add([&](float x) { gotFloat = x; });
    i->OnEventRaised.Add([&](int x) { gotInt = x; });
    so->OnEventRaised.Add([&](SceneObject* x) { gotObj = x; });
    t->OnEventRaised.Add([&](Transform* x) { gotTransform = x; });
    v->RaiseEvent();
    b->RaiseEvent(true);
    f->RaiseEvent(0.5f);
    i->RaiseEvent(3);
    so->RaiseEvent(obj);
    t->RaiseEvent(obj->transform());
    EXPECT_EQ(voids, 1);
    EXPECT_TRUE(gotBool);
    EXPECT_FLOAT_EQ(gotFloat, 0.5f);
    EXPECT_EQ(gotInt, 3);
    EXPECT_EQ(gotObj, obj);
    EXPECT_EQ(gotTransform, obj->transform());
}

TEST_F(ChannelTest, UnsubscribeAllLeavesNoHandler) {
    auto* b = Assets::Create<BoolEventChannelSO>("Loading");
    b->UnsubscribeAll(); // nothing set: nothing happens
    int calls = 0;
    b->OnEventRaised.Add([&](bool) { ++calls; });
    b->OnEventRaised.Add([&](bool) { ++calls; });
    b->OnEventRaised.Add([&](bool) { ++calls; });
    b->UnsubscribeAll();
    EXPECT_FALSE(b->OnEventRaised);
    b->RaiseEvent(true);
    EXPECT_EQ(calls, 0);
}

TEST_F(ChannelTest, FadeColourDefaultsToOpaqueBlackOnlyWhenCovering) {
    auto* fade = Assets::Create<FadeChannelSO>("Fade");
    std::vector<std::tuple<bool, float, Color>> got;
    fade->OnEventRaised.Add([&](bool in, float d, Color c) { got.emplace_back(in, d, c); });

    const Color red = Color::red();
    struct Case {
        const char* what;
        std::function<void()> call;
        bool fadeIn;
        Color expected;
    } cases[] = {
        {"FadeIn(1)", [&] { fade->FadeIn(1); }, true, Color::black()},
        {"FadeIn(1, red)", [&] { fade->FadeIn(1, red); }, true, red},
        {"FadeOut(1)", [&] { fade->FadeOut(1); }, false, Color(0, 0, 0, 0)},
        {"FadeOut(1, red)", [&] { fade->FadeOut(1, red); }, false, red},
        {"Fade(true, 1, clear)", [&] { fade->Fade(true, 1, Color(0, 0, 0, 0)); }, true, Color::black()},
        {"Fade(false, 1, clear)", [&] { fade->Fade(false, 1, Color(0, 0, 0, 0)); }, false, Color(0, 0, 0, 0)},
        // Below the 1e-10 threshold (squared length) still counts as unset; above it does not.
        {"Fade(true, 1, tiny)", [&] { fade->Fade(true, 1, Color(5e-6f, 0, 0, 0)); }, true, Color::black()},
        {"Fade(true, 1, small)", [&] { fade->Fade(true, 1, Color(2e-5f, 0, 0, 0)); }, true,
         Color(2e-5f, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        got.clear();
        c.call();
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(std::get<0>(got[0]), c.fadeIn) << c.what;
        EXPECT_FLOAT_EQ(std::get<1>(got[0]), 1.0f) << c.what;
        EXPECT_EQ(std::get<2>(got[0]), c.expected) << c.what;
    }

    // Without a subscriber nothing is sent.
    auto* silent = Assets::Create<FadeChannelSO>("SilentFade");
    silent->FadeIn(0.5f);
    silent->Fade(true, 0.5f);
}

TEST_F(ChannelTest, LoadRequestReachesTheListenerOrIsLoggedOncePerRaise) {
    auto* load = Assets::Create<LoadEventChannelSO>("LoadGamePlay");
    auto* gameplay = Assets::Create<GameplaySO>("Gameplay");
    Debug::ClearRecent();
    load->RaiseEvent(gameplay, true);
    load->RaiseEvent(gameplay);
    EXPECT_EQ(Debug::Count(LogLevel::Warning,
                           "A Scene loading was requested, but nobody picked it up. Check why there is no "
                           "SceneLoader already present, and make sure it's listening on this Load Event "
                           "channel."),
              2u);

    GameSceneSO* requested = nullptr;
    bool showLoading = true;
    load->OnLoadingRequested.Add([&](GameSceneSO* s, bool show) {
        requested = s;
        showLoading = show;
    });
    Debug::ClearRecent();
    load->RaiseEvent(gameplay); // the loading screen is off unless asked for
    EXPECT_EQ(requested, gameplay);
    EXPECT_FALSE(showLoading);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "nobody picked it up"), 0u);
}

TEST_F(ChannelTest, ChannelsLoadFromJsonWithTheirDescriptions) {
    RegisterFoundationAssetTypes();
    int n = Assets::LoadText(R"([
        {"type": "VoidEventChannelSO", "name": "SceneReady", "description": "raised once a scene is shown"},
        {"type": "FloatEventChannelSO", "name": "MusicVolume"},
        {"type": "LoadEventChannelSO", "name": "LoadMenu"},
        {"type": "BoolEventChannelSO", "name": "ToggleLoading"},
        {"type": "FadeChannelSO", "name": "Fade"}
    ])",
                             "channels.json");
    EXPECT_EQ(n, 5);
    ASSERT_NE(Assets::Get<VoidEventChannelSO>("SceneReady"), nullptr);
    EXPECT_EQ(Assets::Get<VoidEventChannelSO>("SceneReady")->description, "raised once a scene is shown");
    EXPECT_NE(Assets::Get<FloatEventChannelSO>("MusicVolume"), nullptr);
    EXPECT_NE(Assets::Get<LoadEventChannelSO>("LoadMenu"), nullptr);
    EXPECT_NE(Assets::Get<BoolEventChannelSO>("ToggleLoading"), nullptr);
    EXPECT_NE(Assets::Get<FadeChannelSO>("Fade"), nullptr);
}

TEST_F(ChannelTest, ListenerForwardsOnlyWhileEnabledAndOncePerRaiseAfterReEnabling) {
    auto* channel = Assets::Create<VoidEventChannelSO>("GameReady");
    SceneObject* o = SceneObject::Create("Listener");
    o->SetActive(false);
    auto* listener = o->AddComponent<VoidEventListener>();
    listener->setChannel(channel);
    int heard = 0;
    listener->OnEventRaised.AddListener([&] { ++heard; });

    channel->RaiseEvent(); // not yet enabled
    EXPECT_EQ(heard, 0);
    o->SetActive(true);
    channel->RaiseEvent();
    EXPECT_EQ(heard, 1);
    listener->setEnabled(false);
    EXPECT_FALSE(channel->OnEventRaised);
    channel->RaiseEvent();
    EXPECT_EQ(heard, 1);
    listener->setEnabled(true);
    channel->RaiseEvent();
    EXPECT_EQ(heard, 2);
    o->SetActive(false);
    o->SetActive(true);
    channel->RaiseEvent();
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(channel->OnEventRaised.size(), 1u);

    // Destroying the listener unsubscribes it.
    Object::DestroyImmediate(o);
    EXPECT_FALSE(channel->OnEventRaised);
}

TEST_F(ChannelTest, IntListenerForwardsTheValueAndAChannelLessListenerDoesNothing) {
    auto* channel = Assets::Create<IntEventChannelSO>("Coins");
    SceneObject* o = SceneObject::Create("IntListener");
    auto* listener = o->AddComponent<IntEventListener>(); // enabled with no channel: no subscription
    std::vector<int> heard;
    listener->OnEventRaised.AddListener([&](int v) { heard.push_back(v); });
    listener->setChannel(channel); // enabled already: subscribes now
    channel->RaiseEvent(7);
    channel->RaiseEvent(-2);
    EXPECT_EQ(heard, (std::vector<int>{7, -2}));

    auto* other = Assets::Create<IntEventChannelSO>("Level");
    listener->setChannel(other);
    EXPECT_FALSE(channel->OnEventRaised);
    other->RaiseEvent(5);
    EXPECT_EQ(heard, (std::vector<int>{7, -2, 5}));

    listener->setChannel(nullptr);
    EXPECT_FALSE(other->OnEventRaised);
    listener->setEnabled(false);
    listener->setEnabled(true);
    other->RaiseEvent(9);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ChannelTest, CopiedListenerSubscribesOnItsOwn) {
    auto* channel = Assets::Create<VoidEventChannelSO>("Copied");
    SceneObject* o = SceneObject::Create("Original");
    o->SetActive(false);
    auto* listener = o->AddComponent<VoidEventListener>();
    listener->setChannel(channel);
    o->SetActive(true);
    SceneObject* copy = Instantiate(o);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(channel->OnEventRaised.size(), 2u);
    Object::DestroyImmediate(copy);
    EXPECT_EQ(channel->OnEventRaised.size(), 1u);
    Object::DestroyImmediate(o);
    EXPECT_FALSE(channel->OnEventRaised);
}
