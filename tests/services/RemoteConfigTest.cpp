// Remote configuration: the cache and defaults before a fetch, the fetched values reaching their readers
// at the next read, failed fetches leaving everything as it was, and bad remote values kept out.
#include "AdsTestSupport.h"

#include "engine/services/LocalPlayerServices.h"
#include "services/CloudServicesManager.h"

using namespace adstest;
using engine::LogLevel;

namespace {

// Follows each setting from its sources to its readers: RemoteConfigControl starts with the values
// cached in Preferences, or the defaults where none are cached, and a successful fetch overwrites
// its fields and the cache, which the next launch starts from. Tests prepare Preferences and the
// switches before launching, because both are read during startup. Numbers are picked so that the
// default, the cached and the remote value differ, which shows where a result came from.
class RemoteConfigTest : public AdsTest {
protected:
    static RemoteConfigControl& Remote() { return *RemoteConfigControl::instance(); }
    // The unit ids are compared with Settings() and not with literals; the plain and the IOS field
    // of a kind share one fallback.
    static void ExpectDefaults() {
        const RemoteConfigControl& r = Remote();
        EXPECT_TRUE(r.open_ad_on_off);
        EXPECT_TRUE(r.offline_play_on_off);
        EXPECT_EQ(r.time_load_startapp, 6);
        EXPECT_EQ(r.inter_ad_capping_time, 12);
        EXPECT_EQ(r.open_ad_capping_time, 30);
        EXPECT_EQ(r.inter_ad_loop_time, 20);
        EXPECT_EQ(r.inter_ad_capping_time_ios, 30);
        EXPECT_EQ(r.time_pause_to_show_AOA, 15);
        EXPECT_EQ(r.OPEN_AD_UNIT_ID, Settings().appOpenAdUnitId);
        EXPECT_EQ(r.OPEN_AD_UNIT_ID_IOS, Settings().appOpenAdUnitId);
        EXPECT_EQ(r.NATIVE_AD_UNIT_ID, Settings().nativeAdUnitId);
        EXPECT_EQ(r.NATIVE_AD_UNIT_ID_IOS, Settings().nativeAdUnitId);
    }
};

TEST_F(RemoteConfigTest, FirstLaunchWithoutNetworkKeepsTheDefaultsForTheWholeRun) {
    Switches().networkReachable = false;
    // A value the server would send if it were reached: 40 in place of the default 12 would show
    // that a fetch got through.
    Switches().remote["inter_ad_capping_time"] = "40";
    Launch();
    // The two flags are independent: the service counts as initialized even though its fetch
    // failed.
    EXPECT_TRUE(Remote().isServiceInitialized);
    EXPECT_FALSE(Remote().isDataFetched);
    EXPECT_TRUE(engine::Debug::Contains(LogLevel::Info, "Fetch encountered an error."));
    EXPECT_TRUE(engine::Debug::Contains(LogLevel::Info, "Fetch failed for unknown reason"));
    ExpectDefaults();
    // ExpectDefaults() would also pass if the settings and the fields were both empty; the length
    // check rules that out.
    EXPECT_EQ(Settings().appOpenAdUnitId.size(), 38u);
    EXPECT_EQ(Settings().nativeAdUnitId.size(), 38u);
    Seconds(5.0);
    ExpectDefaults();
}

TEST_F(RemoteConfigTest, FetchedValuesReachTheAdsAtTheirNextReadAndAreCachedForTheNextLaunch) {
    // Fractions are cut toward zero, not rounded or floored: "12.9" must give 12, and "-0.5" must
    // give 0 where flooring would give -1.
    Switches().remote = {{"open_ad_on_off", "false"},
                         {"inter_ad_capping_time", "25"},
                         {"inter_ad_loop_time", "12.9"},
                         {"time_pause_to_show_AOA", "-0.5"},
                         {"OPEN_AD_UNIT_ID", "ca-app-pub-1111111111111111/2222222222"}};
    // With false, Launch() returns before the fetch has landed, which leaves a moment to see the
    // defaults in use.
    Launch(false);
    // Before the fetch lands the ads read the defaults...
    EXPECT_TRUE(Ads().IsCanShowAOA());
    Seconds(3.0);
    // ...and after it the remote values, with no restart.
    EXPECT_TRUE(Remote().isDataFetched);
    EXPECT_FALSE(Ads().IsCanShowAOA());
    EXPECT_EQ(Remote().inter_ad_capping_time, 25);
    EXPECT_EQ(Remote().inter_ad_loop_time, 12);
    EXPECT_EQ(Remote().time_pause_to_show_AOA, 0);
    EXPECT_EQ(Remote().OPEN_AD_UNIT_ID, "ca-app-pub-1111111111111111/2222222222");
    // Keys the server does not define keep what they had.
    EXPECT_EQ(Remote().open_ad_capping_time, 30);
    EXPECT_TRUE(engine::Debug::Contains(LogLevel::Info, "Remote data loaded and ready (last fetch time "));
    // The fallback 7 would come back if the key were missing, so 0 proves that the fetched "false"
    // was really stored.
    EXPECT_EQ(engine::Preferences::GetInt("open_ad_on_off", 7), 0);
    EXPECT_EQ(engine::Preferences::GetInt("inter_ad_capping_time"), 25);

    // The next launch's fetch fails: it starts with the cached values and keeps them.
    engine::Preferences::Save();
    engine::Object::DestroyImmediate(services);
    engine::Services::Reset();
    Switches().autoClose = 3600.0;
    // Set after the reset and before the launch, so that the new run's only fetch ends in an
    // error.
    Switches().fetchOutcome = "error";
    AppOpenAdManager::ResetForTests();
    engine::Preferences::Unload();
    Launch();
    EXPECT_FALSE(Remote().isDataFetched);
    EXPECT_FALSE(Remote().open_ad_on_off);
    EXPECT_EQ(Remote().inter_ad_capping_time, 25);
    // The cache holds the converted number, so the earlier "12.9" returns as 12.
    EXPECT_EQ(Remote().inter_ad_loop_time, 12);
    EXPECT_EQ(Remote().OPEN_AD_UNIT_ID, "ca-app-pub-1111111111111111/2222222222");
}

TEST_F(RemoteConfigTest, FailedThrottledCancelledAndPendingFetchesChangeNothing) {
    struct Case {
        const char* outcome;
        const char* line;
    };
    const Case cases[] = {{"error", "Fetch failed for unknown reason"},
                          {"throttled", "Fetch throttled until "},
                          {"cancelled", "Fetch canceled."},
                          {"pending", "Latest Fetch call still pending."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        engine::Preferences::DeleteAll();
        // Three distinct values: 9 is cached, 12 is the default and 44 is remote. Only 9 at the
        // end means that the failed fetch changed nothing.
        engine::Preferences::SetInt("inter_ad_capping_time", 9);
        // Nothing has been launched on the first pass; on later ones the previous run's object
        // must go before its services are reset.
        if (services) engine::Object::DestroyImmediate(services);
        engine::Services::Reset();
        engine::Debug::ClearRecent();
        Switches().autoClose = 3600.0;
        Switches().fetchOutcome = c.outcome;
        Switches().remote["inter_ad_capping_time"] = "44";
        int done = 0;
        // Started by hand and not with Launch(), so that after one frame the instance exists and
        // the callback can be attached before the fetch ends.
        services = Bootstrapper::Execute();
        engine.RunFrames(1);
        Remote().OnFetchDone = [&done] { ++done; };
        Seconds(3.0);
        EXPECT_TRUE(engine::Debug::Contains(LogLevel::Info, c.line));
        // The callback fires once for failures too, so whoever waits on it is released whatever
        // the outcome.
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(Remote().isDataFetched);
        EXPECT_EQ(Remote().inter_ad_capping_time, 9);
        EXPECT_EQ(engine::Preferences::GetInt("inter_ad_capping_time"), 9);
        EXPECT_EQ(engine::Services::LocalCloud().fetchesStarted(), 1); // no second fetch in the process
    }
}

TEST_F(RemoteConfigTest, BadRemoteValuesAreReportedOnceAndKeepTheCurrentValue) {
    // All digits, so only its length can get it refused as a unit id.
    const std::string huge(5000, '7');
    Switches().remote = {{"offline_play_on_off", "maybe"}, {"inter_ad_capping_time", "twelve"},
                         {"open_ad_capping_time", "1e20"}, {"inter_ad_loop_time", ""},
                         {"OPEN_AD_UNIT_ID", ""},          {"NATIVE_AD_UNIT_ID", huge},
                         {"time_load_startapp", "8"}};
    Launch();
    // Bad values do not fail the fetch as a whole; each key is judged by itself.
    ASSERT_TRUE(Remote().isDataFetched);
    EXPECT_TRUE(Remote().offline_play_on_off);
    EXPECT_EQ(Remote().inter_ad_capping_time, 12);
    // "1e20" is a valid number that does not fit an int, so it is clamped to the largest int and
    // not rejected like "twelve".
    EXPECT_EQ(Remote().open_ad_capping_time, 2147483647);
    EXPECT_EQ(Remote().inter_ad_loop_time, 20);
    EXPECT_EQ(Remote().OPEN_AD_UNIT_ID, Settings().appOpenAdUnitId);
    EXPECT_EQ(Remote().NATIVE_AD_UNIT_ID, Settings().nativeAdUnitId);
    EXPECT_EQ(Remote().time_load_startapp, 8); // the good ones still land
    EXPECT_EQ(engine::Debug::Count(LogLevel::Warning, "'offline_play_on_off' is not a switch"), 1u);
    EXPECT_EQ(engine::Debug::Count(LogLevel::Warning, "'inter_ad_capping_time' is not a number"), 1u);
    EXPECT_EQ(engine::Debug::Count(LogLevel::Warning, "'NATIVE_AD_UNIT_ID' is empty or too long"), 1u);
    // A second copy of the same values is not reported again.
    Remote().RefrectProperties();
    EXPECT_EQ(engine::Debug::Count(LogLevel::Warning, "'inter_ad_capping_time' is not a number"), 1u);
}

TEST_F(RemoteConfigTest, TheCacheReadsSwitchesAsTrueOnlyForOneAndFallsBackForMissingKeys) {
    engine::Preferences::SetInt("open_ad_on_off", 2);
    engine::Preferences::SetInt("inter_ad_loop_time", 33);
    engine::Preferences::SetString("OPEN_AD_UNIT_ID", "");
    // Offline, so no fetch can replace the cached values under test.
    Switches().networkReachable = false;
    Launch();
    EXPECT_FALSE(Remote().open_ad_on_off);      // stored 2: not 1
    EXPECT_TRUE(Remote().offline_play_on_off);  // missing: true
    EXPECT_EQ(Remote().inter_ad_loop_time, 33); // cached
    EXPECT_EQ(Remote().inter_ad_capping_time, 12);
    EXPECT_EQ(Remote().OPEN_AD_UNIT_ID, Settings().appOpenAdUnitId); // an empty cached unit is not used
}

TEST_F(RemoteConfigTest, CloudServicesThatNeverComeUpAreTriedSixtyTimesThenLeftAlone) {
    // Here 0 means that the services never become available, while a positive number, as in the
    // next test, is the check that succeeds.
    Switches().cloudAvailableAfter = 0;
    Launch();
    // Long enough for all sixty tries to run out and for a sixty-first to show up if the retries
    // did not stop.
    Seconds(70.0);
    EXPECT_EQ(engine::Services::LocalCloud().checksStarted(), 60);
    EXPECT_EQ(engine::Debug::Count(LogLevel::Info, "dependencies: UnavailableMissing"), 60u);
    EXPECT_FALSE(CloudServicesManager::instance()->isInitialized);
    EXPECT_FALSE(Remote().isServiceInitialized);
    // The fetch waits for the cloud services, so without them it is never started and no fetch
    // error can occur.
    EXPECT_EQ(engine::Services::LocalCloud().fetchesStarted(), 0);
    ExpectDefaults();
}

TEST_F(RemoteConfigTest, TheCloudComingUpOnTheThirdTryStartsOneFetch) {
    Switches().cloudAvailableAfter = 3;
    Switches().remote["inter_ad_capping_time"] = "18";
    Launch(false);
    Seconds(6.0);
    EXPECT_EQ(engine::Services::LocalCloud().checksStarted(), 3);
    // The first two checks fail and log a line each; the third succeeds, ends the retries and
    // starts the single fetch.
    EXPECT_EQ(engine::Debug::Count(LogLevel::Info, "Could not resolve all "), 2u);
    EXPECT_EQ(engine::Services::LocalCloud().fetchesStarted(), 1);
    EXPECT_EQ(Remote().inter_ad_capping_time, 18);
}

TEST_F(RemoteConfigTest, ASecondServicesObjectGoingAwayLeavesTheFirstOnesValuesToTheReaders) {
    // Differs from the default 12, so the last check would notice if the readers had fallen back
    // to defaults.
    engine::Preferences::SetInt("inter_ad_capping_time", 21);
    Launch();
    RemoteConfigControl* first = RemoteConfigControl::instance();
    ASSERT_NE(first, nullptr);
    engine::SceneObject* second = Bootstrapper::Execute();
    ASSERT_NE(second, nullptr);
    engine.RunFrames(2); // its other services find the first ones and remove the whole object
    // Removing the second object must not clear or replace the shared instance, which still
    // belongs to the first.
    EXPECT_EQ(RemoteConfigControl::instance(), first);
    EXPECT_EQ(RemoteConfigControl::Values().inter_ad_capping_time, 21);
}

} // namespace
