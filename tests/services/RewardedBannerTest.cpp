// Rewarded ads (the reward 0.2 s of real time after it is granted, nothing for an ad closed early, the
// offline message), the banner's visibility and retries, and the revenue report.
#include "AdsTestSupport.h"

#include <thread>

#include "engine/ui/TestAdOverlay.h"

using namespace adstest;

namespace {

using RewardedTest = AdsTest;
using BannerTest = AdsTest;

TEST_F(RewardedTest, AWatchedAdGrantsOnceAfterTheRewardDelayAndPausesInterstitials) {
    // Neither "NoAds" nor a missing first drink stops a rewarded ad.
    engine::Preferences::SetInt("NoAds", 1);
    Launch();
    ClearRecord();
    int rewards = 0;
    Ads().ShowRewardVideo([&] { ++rewards; }, "unlock_glass");
    EXPECT_FALSE(Ads().canShowAppOpenAds);
    EXPECT_EQ(Attribution("af_rewarded_ad_eligible"), 1);
    EXPECT_EQ(Attribution("af_rewarded_api_called"), 1);
    ASSERT_TRUE(Sdk().shown().has_value());
    Seconds(5.0);
    // The reward is granted as the ad closes; its action follows 0.2 s of real time later, even with the
    // game clock held.
    engine::Time::setTimeScale(0.0f);
    Sdk().CloseShownAd();
    engine.RunFrames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(Ads().canShowAppOpenAds);
    engine.RunFrames(11);
    EXPECT_EQ(rewards, 1);
    // A reward reported again grants nothing more.
    const engine::AdInfo info{Settings().rewardedAdUnitId, engine::AdFormat::Rewarded, "n", "", 0.0};
    Sdk().rewarded.rewardReceived.Raise("coins", 1, info);
    Seconds(1.0);
    EXPECT_EQ(rewards, 1);
    const auto placements = Placements("reward_ad");
    EXPECT_EQ(Count(placements, "RewardedVideoAdRewardedEvent_unlock_glass"), 2);
    EXPECT_EQ(Count(placements, "RewardedVideoAdDismissedEvent"), 1);
    // Interstitials wait out the interval from the reward.
    engine::Time::setTimeScale(1.0f);
    engine::Preferences::SetInt("NoAds", 0);
    AllowInterstitials();
    EXPECT_FALSE(Ads().doneAdsInterval());
    Seconds(11.0);
    EXPECT_TRUE(Ads().doneAdsInterval());
}

TEST_F(RewardedTest, AnAdClosedEarlyGrantsNothingAndLoadsTheNextHalfASecondLater) {
    Launch();
    int rewards = 0;
    Ads().ShowRewardVideo([&] { ++rewards; }, "unlock_glass");
    Seconds(4.5);
    const int loads = Sdk().loadRequests(Settings().rewardedAdUnitId);
    Sdk().CloseShownAd();
    engine.RunFrames(2);
    EXPECT_TRUE(Ads().canShowAppOpenAds);
    Seconds(2.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(Ads().doneAdsInterval());
    EXPECT_EQ(Sdk().loadRequests(Settings().rewardedAdUnitId), loads + 1);
    EXPECT_EQ(Count(Placements("reward_ad"), "RewardedVideoAdRewardedEvent"), 0);
}

TEST_F(RewardedTest, NotReadyOfflineShowsTheMessageThenReportsAndNeverRewards) {
    Switches().rewarded.fill = false;
    Launch();
    // The overlay draws the message strip for a while.
    auto* overlay = services->GetComponentInChildren<engine::TestAdOverlay>();
    ASSERT_NE(overlay, nullptr);
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        Switches().networkReachable = online;
        ClearRecord();
        int rewards = 0;
        Ads().ShowRewardVideo([&] { ++rewards; }, "unlock_glass");
        EXPECT_TRUE(Ads().canShowAppOpenAds);
        const std::vector<std::string> expected = {online ? "RewardedVideoAdNotReady_InternetReady"
                                                          : "RewardedVideoAdNotReady_InternetNotReady",
                                                   "RewardedVideoAdNotReady"};
        EXPECT_EQ(Placements("reward_ad"), expected);
        EXPECT_EQ(engine::ServiceRecord::Count("message", "show"), online ? 0 : 1);
        engine.RunFrames(2);
        EXPECT_EQ(overlay->messageShown(), !online);
        Seconds(3.0);
        EXPECT_FALSE(overlay->messageShown());
        EXPECT_EQ(rewards, 0);
    }
    EXPECT_EQ(engine::Services::lastMessage(), "No internet connection!");
}

TEST_F(RewardedTest, CallbacksFromAWorkerThreadAreHandledOnTheMainThread) {
    Switches().workerThread = true;
    Launch();
    const std::thread::id main = std::this_thread::get_id();
    // Listening after the game, on the SDK's own thread: by the time the event reaches this probe the
    // game's handler has been called, so what it has done by then was done on that thread.
    struct Seen {
        bool onWorker = false;
        int handledThere = -1;
    };
    Seen reward, hidden;
    const int probe = 0;
    Sdk().rewarded.rewardReceived.Subscribe(&probe, [&](std::string, int, engine::AdInfo) {
        reward = {std::this_thread::get_id() != main,
                  Count(Placements("reward_ad"), "RewardedVideoAdRewardedEvent")};
    });
    Sdk().rewarded.hidden.Subscribe(&probe, [&](std::string, engine::AdInfo) {
        hidden = {std::this_thread::get_id() != main,
                  Count(Placements("reward_ad"), "RewardedVideoAdDismissedEvent")};
    });
    std::thread::id rewardedOn;
    Ads().ShowRewardVideo([&] { rewardedOn = std::this_thread::get_id(); }, "unlock_glass");
    Seconds(5.0);
    Sdk().CloseShownAd();
    Seconds(0.5);
    Sdk().rewarded.rewardReceived.UnsubscribeAll(&probe);
    Sdk().rewarded.hidden.UnsubscribeAll(&probe);
    EXPECT_TRUE(reward.onWorker);
    EXPECT_TRUE(hidden.onWorker);
    EXPECT_EQ(reward.handledThere, 0); // handed over, not handled on the SDK's thread
    EXPECT_EQ(hidden.handledThere, 0);
    // Handled afterwards, on the main thread: the events logged and the reward granted.
    EXPECT_EQ(Count(Placements("reward_ad"), "RewardedVideoAdRewardedEvent"), 1);
    EXPECT_EQ(Count(Placements("reward_ad"), "RewardedVideoAdDismissedEvent"), 1);
    EXPECT_EQ(rewardedOn, main);
    // The SDK did come up through worker-thread events, and they were all handled.
    EXPECT_EQ(Count(Placements("reward_ad"), "RewardedVideoAdLoadSuccessEvent"), 2);
}

TEST_F(BannerTest, NoAdsKeepsItHiddenHideAlwaysHidesAndFailedLoadsRecreateIt) {
    Launch();
    auto* overlay = services->GetComponentInChildren<engine::TestAdOverlay>();
    Ads().ShowBanner();
    engine.RunFrames(1);
    EXPECT_TRUE(overlay->bannerShown());
    // Removing ads keeps a visible banner; the next show changes nothing, the next hide hides it.
    Ads().RemoveAds();
    Ads().HideBanner();
    engine.RunFrames(1);
    EXPECT_FALSE(overlay->bannerShown());
    Ads().ShowBanner();
    engine.RunFrames(1);
    EXPECT_FALSE(overlay->bannerShown());

    Switches().banner.fill = false;
    ClearRecord();
    Ads().TryInitAndRequestAd(); // another subscription of the banner handlers, as the offline blocker does
    Seconds(0.5 + 1.0 + 0.1);
    auto failures = engine::ServiceRecord::Of("analytics", "banner_ad");
    ASSERT_EQ(failures.size(), 2u); // handled once per subscription
    EXPECT_EQ(failures[0].Field("placement"), "banner_load_fail");
    EXPECT_EQ(failures[0].Field("error"), "No fill");
    EXPECT_EQ(Ads().bannerRetryAttempt(), 2);
}

TEST_F(BannerTest, EveryMediatedImpressionIsReportedWithItsUnitAndFormat) {
    AllowInterstitials();
    Launch();
    Ads().ShowAdUnit([] {}, "play", false);
    engine.RunFrames(2);
    std::vector<std::string> formats;
    for (const auto& e : engine::ServiceRecord::Of("analytics", "ad_impression")) {
        formats.push_back(e.Field("ad_format"));
        EXPECT_EQ(e.Field("currency"), "USD");
        EXPECT_EQ(e.Field("ad_source"), "Local Test Network");
        EXPECT_EQ(e.Field("value"), "0.0012");
        EXPECT_FALSE(e.Field("ad_unit_name").empty());
        EXPECT_EQ(e.fields.front().first, "ad_platform");
    }
    EXPECT_EQ(formats, (std::vector<std::string>{"BANNER", "INTER"}));
}

} // namespace
