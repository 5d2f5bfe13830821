// The loop-ad countdown on the menus and its warning strip.
#include "AdsTestSupport.h"

#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestAdOverlay.h"
#include "engine/ui/Text.h"
#include "services/AdsWarning.h"

using namespace adstest;

namespace {

class LoopAdsTest : public AdsTest {
protected:
    AdsWarning* Warning() const { return services->GetComponentInChildren<AdsWarning>(); }
    std::string Label() const { return Warning()->_tmpContent->text(); }
    float StripY() const {
        return Warning()->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }
};

TEST_F(LoopAdsTest, TheWarningCountsDownThreeSecondsAndTheAdIsAskedForAtZero) {
    AllowInterstitials();
    Launch();
    Ads().ClearRequests();
    Ads().CooldownAdsIngame();
    Seconds(16.5);
    EXPECT_EQ(Ads().cooldown_interval(), 4);
    EXPECT_EQ(Label(), "");
    // 17 s: the strip slides in with 3; then 2 and 1.
    for (const char* text : {"Ads start after : 3s", "Ads start after : 2s", "Ads start after : 1s"}) {
        Seconds(1.0);
        EXPECT_EQ(Label(), text);
    }
    Seconds(0.3);
    EXPECT_NEAR(StripY(), Warning()->_posShow.y, 1.0f);
    EXPECT_EQ(Ads().CountInterstitials("loop_ads"), 0);
    // 20 s: the ad is asked for and shown; the strip slides out.
    Seconds(0.3);
    EXPECT_EQ(Ads().CountInterstitials("loop_ads"), 1);
    ASSERT_TRUE(Sdk().shown().has_value());
    EXPECT_EQ(Sdk().shown()->placement, "loop_ads");
    Seconds(0.4);
    EXPECT_NEAR(StripY(), Warning()->_posHide.y, 1.0f);
    // While the ad is up the counter runs below zero; the close starts a fresh countdown.
    Seconds(3.0);
    EXPECT_LT(Ads().cooldown_interval(), 0);
    Sdk().CloseShownAd();
    engine.RunFrames(2);
    EXPECT_EQ(Ads().cooldown_interval(), 20);
}

TEST_F(LoopAdsTest, ARefusedRequestStartsTheNextCountdownAtOnceAndTheStripStillShows) {
    Launch(); // no finished drink yet: every loop request is refused
    Ads().CooldownAdsIngame();
    Seconds(17.05);
    EXPECT_EQ(Label(), "Ads start after : 3s");
    Seconds(3.0);
    EXPECT_EQ(Ads().CountInterstitials("loop_ads"), 1);
    EXPECT_FALSE(Sdk().shown().has_value());
    EXPECT_EQ(Ads().cooldown_interval(), 20);
    Seconds(20.0);
    EXPECT_EQ(Ads().CountInterstitials("loop_ads"), 2);
}

TEST_F(LoopAdsTest, AGameStopsTheCountdownAndTheStripFinishesByItself) {
    AllowInterstitials();
    Launch();
    Ads().CooldownAdsIngame();
    Seconds(18.05);
    EXPECT_EQ(Label(), "Ads start after : 2s");
    Ads().StopCooldownAdsIngame();
    EXPECT_FALSE(Ads().isCooldownRunning());
    Seconds(2.0);
    EXPECT_EQ(Label(), "Ads start after : 0s");
    Seconds(1.5);
    EXPECT_NEAR(StripY(), Warning()->_posHide.y, 1.0f);
    EXPECT_EQ(Ads().CountInterstitials("loop_ads"), 0);
    // Restarting runs from the full interval; removing ads stops it.
    Ads().CooldownAdsIngame();
    Seconds(5.0);
    Ads().CooldownAdsIngame();
    EXPECT_EQ(Ads().cooldown_interval(), 20);
    Ads().RemoveAds();
    EXPECT_FALSE(Ads().isCooldownRunning());
}

TEST_F(LoopAdsTest, ALoopTimeOfThreeOrLessNeverWarnsAndZeroNeverAsks) {
    AllowInterstitials();
    Launch();
    RemoteConfigControl::instance()->inter_ad_loop_time = 2;
    Ads().CooldownAdsIngame();
    Seconds(2.05);
    EXPECT_EQ(Ads().CountInterstitials("loop_ads"), 1);
    EXPECT_EQ(Label(), "");
    Sdk().CloseShownAd();
    RemoteConfigControl::instance()->inter_ad_loop_time = 0;
    Seconds(2.0);
    Ads().CooldownAdsIngame();
    Seconds(30.0);
    EXPECT_EQ(Ads().CountInterstitials("loop_ads"), 1);
}

TEST_F(LoopAdsTest, ALoopRequestRefusedUnderAScreensAdLeavesThatAdItsOwnPlacementEverywhere) {
    AllowInterstitials();
    Launch();
    Ads().CooldownAdsIngame();
    // The home screen's ad goes up shortly before the countdown's end.
    Seconds(19.5);
    ClearRecord();
    Ads().ShowAdUnit([] {}, "diy", false);
    ASSERT_TRUE(Sdk().shown().has_value());
    Seconds(1.0); // the loop request at 0 is refused under it ("miss time")
    EXPECT_EQ(Ads().CountInterstitials("loop_ads"), 1);
    auto* overlay = services->GetComponentInChildren<engine::TestAdOverlay>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->adShown());
    auto* detail =
        overlay->adPanel()->transform()->Find("Card/Detail")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(detail->text(), "Interstitial\ndiy");
    const auto displayed = engine::ServiceRecord::Of("ads", "displayed");
    ASSERT_EQ(displayed.size(), 1u);
    EXPECT_EQ(displayed[0].Field("placement"), "diy");
    Seconds(2.0);
    Sdk().ClickShownAd();
    Sdk().CloseShownAd();
    engine.RunFrames(2);
    // The record of the shown ad names the request that showed it, as its label did.
    const auto inter = Placements("inter_ad");
    EXPECT_EQ(Count(inter, "InterstitialAdClickEvent_diy"), 1) << testing::PrintToString(inter);
    EXPECT_EQ(Count(inter, "InterstitialAdClosedEvent_diy"), 1) << testing::PrintToString(inter);
    EXPECT_EQ(Count(inter, "InterstitialAdClosedEvent_loop_ads"), 0);
    // The latest request is still the loop's.
    EXPECT_EQ(AdsManager::forceAdsPosition(), "loop_ads");
}

} // namespace
