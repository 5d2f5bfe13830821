// Interstitial requests: the no-ads and first-drink gates, the ad interval on real time, the not-ready
// path, load retries with their back-off, a failing show, and callbacks that come late or twice.
#include "AdsTestSupport.h"

using namespace adstest;
using engine::Debug;

namespace {

using InterstitialTest = AdsTest;

// With initialisation at 0.5 s and loads taking 1 s more, the units are ready at about 1.5 s, well
// inside the 3 s that the launch waits.
TEST_F(InterstitialTest, StartUpCountsTheLaunchAndLoadsEveryUnitOnceTheSdkIsUp) {
    Launch();
    EXPECT_EQ(engine::Preferences::GetInt("CountOpenApp"), 1);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_TRUE(Sdk().IsInterstitialReady(Settings().interstitialAdUnitId));
    EXPECT_TRUE(Sdk().IsRewardedReady(Settings().rewardedAdUnitId));
    EXPECT_EQ(Attribution("start"), 1);
    const auto inter = Placements("inter_ad");
    // One finished load writes two events: the plain name first, then the name with the load time
    // in whole seconds.
    ASSERT_EQ(inter.size(), 2u);
    EXPECT_EQ(inter[0], "InterstitialAdLoadedEvent");
    // Requested in the first second of the game clock, loaded one second later.
    EXPECT_EQ(inter[1], "InterstitialAdLoadedEvent_TimeLoad_1");
    EXPECT_EQ(Count(Placements("banner_ad"), "banner_loaded"), 1);
    // The relaunch saves and reloads the preferences, so the counter goes on from 1 instead of
    // starting again.
    Relaunch();
    EXPECT_EQ(engine::Preferences::GetInt("CountOpenApp"), 2);
}

TEST_F(InterstitialTest, NoAdsOrNoFinishedDrinkRunsTheCompletionAtOnceAndSendsNothing) {
    struct Case {
        int noAds;
        int drinkDone;
    };
    // The pair left out, no "NoAds" with a finished drink, is the one that lets an ad through. The
    // last case shows that "NoAds" wins even when a drink is done.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "NoAds " << c.noAds << ", IS_DRINK_DONE " << c.drinkDone);
        engine::Preferences::SetInt("NoAds", c.noAds);
        engine::Preferences::SetInt("IS_DRINK_DONE", c.drinkDone);
        // Only the first case launches. The later ones change the preferences under running
        // services, so the gates have to read them at each request.
        if (!AdsManager::instance()) Launch();
        ClearRecord();
        int done = 0;
        Ads().ShowAdUnit([&] { ++done; }, "play", false);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(Ads().canShowAppOpenAds);
        // The completion has already run inside the call; this second gives a late ad or event the
        // time to show up.
        Seconds(1.0);
        EXPECT_FALSE(Sdk().shown().has_value());
        EXPECT_TRUE(engine::ServiceRecord::Of("analytics").empty());
        EXPECT_TRUE(engine::ServiceRecord::Of("attribution").empty());
    }
}

TEST_F(InterstitialTest, AShownAdHoldsItsCompletionUntilClosedThenTheIntervalRefusesOnRealTime) {
    AllowInterstitials();
    Launch();
    ClearRecord();
    int done = 0;
    Ads().ShowAdUnit([&] { ++done; }, "select_boba", false);
    EXPECT_EQ(Attribution("af_inters_ad_eligible"), 1);
    EXPECT_EQ(Attribution("af_inters_api_called"), 1);
    EXPECT_FALSE(Ads().canShowAppOpenAds);
    ASSERT_TRUE(Sdk().shown().has_value());
    EXPECT_EQ(Sdk().shown()->placement, "select_boba");
    // The display report arrives through later frames, unlike the two attribution events above,
    // which are written during the request itself.
    engine.RunFrames(2);
    EXPECT_EQ(Attribution("af_inters_displayed"), 1);
    EXPECT_EQ(done, 0);
    Seconds(2.0);
    Sdk().ClickShownAd();
    Sdk().CloseShownAd();
    engine.RunFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Ads().canShowAppOpenAds);
    const auto inter = Placements("inter_ad");
    EXPECT_EQ(Count(inter, "InterstitialAdClickEvent_select_boba"), 1) << testing::PrintToString(inter);
    EXPECT_EQ(Count(inter, "InterstitialAdClosedEvent_select_boba"), 1);

    // The interval counts real time: a held game clock does not hold it.
    engine::Time::setTimeScale(0.0f);
    // About 11.5 s after the close, just short of the 12 s interval, so the request is still
    // refused.
    Seconds(11.5);
    int refused = 0;
    Ads().ShowAdUnit([&] { ++refused; }, "back", false);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(Debug::Contains("miss time"));
    // Still the 1 from the first request: one refused by the interval is not counted as eligible.
    EXPECT_EQ(Attribution("af_inters_ad_eligible"), 1);
    // Past 12 s of real time the gate opens again (the reload after the close waited scaled time).
    engine::Time::setTimeScale(1.0f);
    // Real time is now about 13.5 s after the close, past the 12 s. Scaled time has moved only
    // about 2 s, so an interval on the game clock would still refuse.
    Seconds(2.0);
    int shown = 0;
    Ads().ShowAdUnit([&] { ++shown; }, "home", false);
    EXPECT_TRUE(Sdk().shown().has_value());
    EXPECT_EQ(shown, 0);
}

TEST_F(InterstitialTest, NotReadyRunsTheCompletionFirstThenReportsTheNetworkAndLoads) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        AllowInterstitials();
        // Set before the launch, so that no interstitial is ever loaded and both rounds meet an
        // empty slot.
        Switches().interstitial.fill = false;
        if (!AdsManager::instance()) Launch();
        Switches().networkReachable = online;
        ClearRecord();
        std::vector<std::string> seenAtCompletion;
        // The completion takes a snapshot of the events recorded so far. A report written before
        // it ran would appear in that snapshot.
        Ads().ShowAdUnit([&] { seenAtCompletion = Placements("inter_ad"); }, "drink_done", false);
        EXPECT_TRUE(seenAtCompletion.empty());
        EXPECT_TRUE(Ads().canShowAppOpenAds);
        EXPECT_TRUE(Debug::Contains("ad not ready"));
        const std::vector<std::string> expected = {online ? "InterstitialNotReady_InternetReady"
                                                          : "InterstitialNotReady_InternetNotReady",
                                                   "InterstitialNotReady"};
        EXPECT_EQ(Placements("inter_ad"), expected);
        // The second round follows at once and is still eligible, so a request that finds no ad
        // does not start the 12 s interval.
        EXPECT_EQ(Attribution("af_inters_ad_eligible"), 1);
        EXPECT_EQ(Attribution("af_inters_api_called"), 0);
    }
}

TEST_F(InterstitialTest, FailedLoadsRetryAfterTwoFourEightUpToSixtyFourSecondsAndResetOnSuccess) {
    Switches().interstitial.fill = false;
    Launch(false);
    const std::string unit = Settings().interstitialAdUnitId;
    // The game-clock time of each load request: a load fails 1 s after it is asked, the retry follows
    // 2^min(6, n) s after the n-th failure.
    std::vector<double> at;
    // Runs frame by frame until one more request is counted. The limit of 70 s exceeds the longest
    // expected gap of 65 s; if it is reached, the time is stored anyway and the gap check fails.
    auto nextLoad = [&] {
        const int before = Sdk().loadRequests(unit);
        for (int i = 0; i < 60 * 70 && Sdk().loadRequests(unit) == before; ++i)
            engine.RunFrames(1);
        at.push_back(engine::Time::timeAsDouble());
    };
    // The first request comes from the SDK start-up and only gives the base for the first gap.
    nextLoad();
    for (int wait : {2, 4, 8, 16, 32, 64, 64}) {
        SCOPED_TRACE(wait);
        nextLoad();
        // The gaps are 3, 5, 9, 17, 33, 65 and 65 s. The seventh failure would give 2^7, but the
        // exponent stops at 6. The tolerance of 0.05 s is three frames.
        EXPECT_NEAR(at[at.size() - 1] - at[at.size() - 2], 1.0 + wait, 0.05);
    }
    EXPECT_EQ(Ads().interstitialRetryAttempt(), 7);
    // The load in flight now finds a fill.
    Switches().interstitial.fill = true;
    // The load takes 1 s and was asked for while fills were off, so its outcome is decided when it
    // ends and not when it starts.
    Seconds(1.1);
    EXPECT_TRUE(Sdk().IsInterstitialReady(unit));
    EXPECT_EQ(Ads().interstitialRetryAttempt(), 0);
    EXPECT_EQ(Count(Placements("inter_ad"), "InterstitialAdLoadFailedEvent"), 7);
}

TEST_F(InterstitialTest, LoadsBeforeTheSdkIsUpAreRetriedOnTheSameBackOff) {
    Switches().adsInitSucceeds = false;
    Launch(false);
    // Called by hand because initialisation fails and so starts no load. The attempt counts as
    // failed at once, without waiting for a load to end.
    Ads().LoadInterstitial();
    EXPECT_EQ(Ads().interstitialRetryAttempt(), 1);
    Seconds(2.05);
    EXPECT_EQ(Ads().interstitialRetryAttempt(), 2);
    // The second retry is due 2 + 4 = 6 s after the call, and this reaches 6.05 s. The next would
    // come 8 s later.
    Seconds(4.0);
    EXPECT_EQ(Ads().interstitialRetryAttempt(), 3);
    EXPECT_EQ(Sdk().loadRequests(Settings().interstitialAdUnitId), 0);
}

TEST_F(InterstitialTest, AShowThatFailsRunsTheCompletionOnceRestartsTheIntervalAndReloads) {
    AllowInterstitials();
    Launch();
    // Switched on after the launch, so the ad is loaded and ready and it is the show that fails.
    Switches().interstitial.showFails = true;
    ClearRecord();
    int done = 0;
    Ads().ShowAdUnit([&] { ++done; }, "select_glass", false);
    // The failure is delivered in a later frame, never inside the request, so the completion must
    // still be waiting here.
    EXPECT_EQ(done, 0);
    engine.RunFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Ads().canShowAppOpenAds);
    // The interval starts again although no ad was seen, so the next request is held back as after
    // a real ad.
    EXPECT_FALSE(Ads().doneAdsInterval());
    EXPECT_EQ(Count(Placements("inter_ad"), "InterstitialAdShowFailedEvent"), 1);
    const int before = Sdk().loadRequests(Settings().interstitialAdUnitId);
    Seconds(0.55);
    // Exactly one new request within 0.55 s: the reload follows soon after the failure and is not
    // doubled.
    EXPECT_EQ(Sdk().loadRequests(Settings().interstitialAdUnitId), before + 1);
}

TEST_F(InterstitialTest, CallbacksTwiceLateOrAfterTheServiceIsGoneRunTheCompletionExactlyOnce) {
    AllowInterstitials();
    Launch();
    int done = 0;
    Ads().ShowAdUnit([&] { ++done; }, "change_page", false);
    engine.RunFrames(2);
    const engine::AdInfo info{Settings().interstitialAdUnitId, engine::AdFormat::Interstitial, "n", "", 0.0};
    // The SDK reports the close twice, and a display failure on top.
    Sdk().interstitial.hidden.Raise(info.adUnitId, info);
    Sdk().interstitial.hidden.Raise(info.adUnitId, info);
    Sdk().interstitial.displayFailed.Raise(info.adUnitId, engine::AdError{1, "late"}, info);
    Sdk().CloseShownAd();
    engine.RunFrames(3);
    EXPECT_EQ(done, 1);
    // A close arriving after the service's object is gone changes nothing and does not crash.
    engine::Object::DestroyImmediate(services);
    Sdk().interstitial.hidden.Raise(info.adUnitId, info);
    engine::ServiceQueue::Post([] {});
    engine.RunFrames(3);
    EXPECT_EQ(done, 1);
}

} // namespace
