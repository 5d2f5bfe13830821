// App-open ads: none on the first launch, one on the second launch's first scene, on a resume after a
// long enough pause, never within the capping time after one was closed, never during another ad flow.
#include "AdsTestSupport.h"

#include "startup/IAppOpenAdGate.h"

using namespace adstest;

namespace {

class AppOpenAdsTest : public AdsTest {
protected:
    static engine::LocalAppOpenAds& AppOpen() { return engine::Services::LocalAppOpen(); }
    // The scene loader's first-load check.
    static void FirstSceneLoaded() {
        IAppOpenAdGate& gate = IAppOpenAdGate::Current();
        if (gate.IsCanShowAOA()) gate.ShowAOA(true);
    }
    void PauseFor(double seconds) {
        engine.SendApplicationPause(true);
        engine::WallClock::Advance(seconds);
        engine.SendApplicationPause(false);
        engine.RunFrames(2);
    }
    void CloseAppOpen() {
        Seconds(2.0);
        AppOpen().CloseShownAd();
        engine.RunFrames(2);
    }
};

TEST_F(AppOpenAdsTest, TheFirstLaunchShowsNoneTheSecondShowsOneAtTheFirstScene) {
    Launch();
    ASSERT_EQ(&IAppOpenAdGate::Current(), static_cast<IAppOpenAdGate*>(&Ads()));
    EXPECT_TRUE(AppOpenAdManager::Instance()->hasAd()); // preloaded at start
    FirstSceneLoaded();
    engine.RunFrames(2);
    EXPECT_EQ(AppOpen().shown(), nullptr);

    Relaunch();
    const std::size_t impressions = engine::ServiceRecord::Of("analytics", "ad_impression").size();
    FirstSceneLoaded();
    engine.RunFrames(2);
    ASSERT_NE(AppOpen().shown(), nullptr);
    EXPECT_TRUE(AppOpenAdManager::Instance()->isShowingAd());
    EXPECT_TRUE(engine::Debug::Contains("Displayed app open ad"));
    // A second show while one is up shows nothing more.
    int done = 0;
    AppOpenAdManager::Instance()->ShowAdIfAvailable([&] { ++done; });
    EXPECT_EQ(done, 1);
    CloseAppOpen();
    EXPECT_FALSE(AppOpenAdManager::Instance()->isShowingAd());
    EXPECT_TRUE(engine::Debug::Contains("Closed app open ad"));
    EXPECT_EQ(AppOpen().loads(), 2); // the next one is asked for at the close
    // The app-open ad was paid for, but its impression is not reported as ad revenue.
    EXPECT_TRUE(engine::Debug::Contains("Received paid event"));
    EXPECT_EQ(engine::ServiceRecord::Of("analytics", "ad_impression").size(), impressions);
}

TEST_F(AppOpenAdsTest, AResumeShowsOneOnlyAfterALongPauseAndOutsideTheCappingTime) {
    Launch();
    // Short pause: nothing.
    PauseFor(14.0);
    EXPECT_EQ(AppOpen().shown(), nullptr);
    // Long enough: the ad preloaded on the first launch shows.
    PauseFor(15.0);
    ASSERT_NE(AppOpen().shown(), nullptr);
    CloseAppOpen();
    Seconds(1.5); // the next one has loaded
    ASSERT_TRUE(AppOpenAdManager::Instance()->hasAd());
    // Within 30 s of the close: nothing, however long the pause.
    PauseFor(20.0);
    EXPECT_EQ(AppOpen().shown(), nullptr);
    PauseFor(20.0);
    EXPECT_NE(AppOpen().shown(), nullptr);
}

TEST_F(AppOpenAdsTest, AnOpenAdFlowOrNoAdsOrTheRemoteSwitchCloseTheGate) {
    AllowInterstitials();
    Launch();
    Ads().ShowAdUnit([] {}, "play", false);
    EXPECT_FALSE(Ads().IsCanShowAOA());
    PauseFor(60.0);
    EXPECT_EQ(AppOpen().shown(), nullptr);
    Sdk().CloseShownAd();
    engine.RunFrames(2);
    EXPECT_TRUE(Ads().IsCanShowAOA());

    RemoteConfigControl::instance()->open_ad_on_off = false;
    EXPECT_FALSE(Ads().IsCanShowAOA());
    RemoteConfigControl::instance()->open_ad_on_off = true;
    engine::Preferences::SetInt("NoAds", 1);
    EXPECT_FALSE(Ads().IsCanShowAOA());
    // With no ads, a later launch does not even preload one.
    Relaunch();
    EXPECT_FALSE(AppOpenAdManager::Instance()->hasAd());
    EXPECT_EQ(AppOpen().loads(), 0);
}

TEST_F(AppOpenAdsTest, AFailedLoadIsLoggedAndNotRetried) {
    Switches().appOpen.fill = false;
    Launch();
    EXPECT_TRUE(engine::Debug::Contains("Failed to load the ad. (reason: No fill)"));
    Seconds(120.0);
    EXPECT_EQ(AppOpen().loads(), 1);
    int done = 0;
    AppOpenAdManager::Instance()->ShowAdIfAvailable([&] { ++done; });
    EXPECT_EQ(done, 1);
}

} // namespace
