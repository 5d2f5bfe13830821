// Analytics: the first run's duration sent once per installation through "FIRSTTIME", the ad events'
// parameter sets, the further events' parameters, and backend failures that never reach the caller.
#include "AdsTestSupport.h"

#include "services/AnalyticsEvent.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"

using namespace adstest;
using engine::LogLevel;
using engine::ServiceRecord;

namespace {

// Most tests here launch without settling, so only one frame has run and the ad SDK is not up yet.
// Assertions then read the service record or the stored preferences straight after a call, with no
// frames in between.
class AnalyticsTest : public AdsTest {
protected:
    static AnalyticsManager& Analytics() { return *AnalyticsManager::instance(); }
    // The clock moves before the pause is sent, so the given seconds count as time played, not as
    // time in the background. Pause and resume follow each other without a frame, so anything the
    // pause sends must be recorded within the call.
    void Pause(double afterSeconds) {
        engine::WallClock::Advance(afterSeconds);
        engine.SendApplicationPause(true);
        engine.SendApplicationPause(false);
    }
    static std::vector<std::string> FirstRuns() {
        std::vector<std::string> out;
        for (const auto& e : ServiceRecord::Of("analytics", AnalyticsEvent::TIMES_PER_FIRST_SECTION))
            out.push_back(e.Field("timeplayed"));
        return out;
    }
};

TEST_F(AnalyticsTest, TheFirstRunIsSentOnceAtTheFirstPauseAndNeverAgainInLaterLaunches) {
    Launch(false);
    Pause(95.7);
    // The duration is cut to whole seconds, not rounded: 95.7 gives "95", not "96".
    EXPECT_EQ(FirstRuns(), std::vector<std::string>{"95"});
    const std::string stored = engine::Preferences::GetString(AnalyticsManager::FIRSTTIME);
    // The clock has not moved since the pause, so the mark must equal the present local time.
    EXPECT_EQ(stored, engine::WallClock::LocalText(engine::WallClock::LocalNow()));
    Pause(10.0);
    EXPECT_EQ(FirstRuns().size(), 1u); // a second pause of the same process sends nothing

    Relaunch();
    // Compared as text because the mark is stored with whole seconds, which loses the 0.7 s of the
    // pause.
    EXPECT_EQ(engine::WallClock::LocalText(Analytics().firstTimeOnTheGame()), stored);
    Pause(30.0);
    Pause(30.0);
    // This also relies on the relaunch starting with an empty record; otherwise the "95" sent
    // earlier would still be found.
    EXPECT_TRUE(FirstRuns().empty());
}

TEST_F(AnalyticsTest, AClockIn2020SendsAtEveryPauseAndAnUnreadableMarkIsLoggedAndRewritten) {
    using namespace std::chrono;
    engine::WallClock::SetOverride(sys_days{year{2020} / 6 / 1} + hours{12});
    Launch(false);
    Pause(5.0);
    Pause(5.0);
    // The second value is 10 and not 5, because the time is counted from the start of the run and
    // not from the previous pause.
    EXPECT_EQ(FirstRuns(), (std::vector<std::string>{"5", "10"}));

    engine::WallClock::SetOverride(sys_days{year{2027} / 1 / 1} + hours{9});
    // The text must be set before the relaunch, which saves the preferences and loads them again.
    // The clock is moved first for the same reason: the relaunch keeps the override it finds.
    engine::Preferences::SetString(AnalyticsManager::FIRSTTIME, "Tuesday, sometime");
    Relaunch();
    EXPECT_EQ(engine::Debug::Count(LogLevel::Error, "\"FIRSTTIME\" does not read"), 1u);
    ClearRecord();
    Pause(42.0);
    EXPECT_EQ(FirstRuns().size(), 1u);
    // 09:00:00 plus the 42 s of the pause. The frames run by the relaunch add nothing, since the
    // overridden clock moves only when it is advanced.
    EXPECT_EQ(engine::Preferences::GetString(AnalyticsManager::FIRSTTIME), "2027-01-01 09:00:42");
}

TEST_F(AnalyticsTest, AdEventsCarryTheParametersTheirTextsAllow) {
    Launch(false);
    ClearRecord();
    struct Case {
        const char* placement;
        const char* error;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // An error without a placement drops both parameters, while a placement sends both even when
    // the error is empty. With both texts empty, the placement alone is sent, as an empty value.
    const Case cases[] = {
        {"", "", {{"placement", ""}}},
        {"", "no fill", {}},
        {"banner_load_fail", "No fill", {{"placement", "banner_load_fail"}, {"error", "No fill"}}},
        {"drink_done", "", {{"placement", "drink_done"}, {"error", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + "|" + c.error);
        ClearRecord();
        Analytics().LogAdsEvent("inter_ad", c.placement, c.error);
        auto sent = ServiceRecord::Of("analytics", "inter_ad");
        ASSERT_EQ(sent.size(), 1u);
        // The fields are compared as a list of pairs, so their order counts as well as their
        // values.
        EXPECT_EQ(sent[0].fields, c.fields);
    }
}

TEST_F(AnalyticsTest, TheFurtherEventsSendTheirParametersInOrder) {
    Launch(false);
    ClearRecord();
    AnalyticsManager& a = Analytics();
    a.LogLevelFailEvent("7", "3");
    a.LogEarnVirtualCurrencyEvent("coin", "50", "drink");
    a.LogSpendVirtualCurrencyEvent("coin", "20", "Glass_4");
    // The text is appended to "level_checkpoint" as it is, so the caller brings its own
    // underscore. An empty text leaves the bare event name.
    a.LogEventCheckPoint("_boss");
    a.LogEventCheckPoint("");
    a.LogLevelStartNoParamEvent();
    a.SetUserproperties("12");
    // These are the entries of every service, not just analytics, so a stray entry from the ads or
    // the attribution would break the list of names and shift the indexes used below.
    const auto& all = ServiceRecord::Entries();
    std::vector<std::string> names;
    for (const auto& e : all)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"level_fail", "earn_virtual_currency",
                                               "spend_virtual_currency", "level_checkpoint_boss",
                                               "level_checkpoint", "level_start", "user_property"}));
    // The decltype names the declared type of the member, without the const of the list, so the
    // expected value can be written as a braced list.
    EXPECT_EQ(all[0].fields, (decltype(all[0].fields){{"level", "7"}, {"failcount", "3"}}));
    EXPECT_EQ(all[1].fields, (decltype(all[1].fields){
                                 {"virtualCurrencyName", "coin"}, {"value", "50"}, {"source", "drink"}}));
    EXPECT_EQ(all[2].fields,
              (decltype(all[2].fields){
                  {"virtualCurrencyName", "coin"}, {"value", "20"}, {"item_name", "Glass_4"}}));
    EXPECT_TRUE(all[3].fields.empty());
    EXPECT_EQ(all[6].Field("level"), "12");
}

TEST_F(AnalyticsTest, ABackendThatFailsLogsOneErrorPerCallAndTheCallerCarriesOn) {
    Launch(false);
    engine::Services::SetAnalyticsFailing(true);
    // Cleared after the launch so that the count below holds just the three failing calls: the
    // level event, the user property and the first-run event.
    engine::Debug::ClearRecent();
    Analytics().LogLevelCompleteEvent("3");
    Analytics().SetUserproperties("3");
    Pause(20.0); // the first-run event fails too, the mark is still written
    EXPECT_EQ(engine::Debug::Count(LogLevel::Error, "Analytics "), 3u);
    // The mark does not depend on the send succeeding, so a failed first-run event still uses up
    // the installation's one chance.
    EXPECT_TRUE(engine::Preferences::HasKey(AnalyticsManager::FIRSTTIME));
    EXPECT_EQ(ServiceRecord::Count("analytics", "level_complete"), 0);
    // The ads go on through a failing analytics service.
    AllowInterstitials();
    bool done = false;
    Ads().ShowAdUnit([&done] { done = true; }, "drink_done", true);
    engine.RunFrames(2);
    Sdk().CloseShownAd();
    engine.RunFrames(2);
    EXPECT_TRUE(done);
}

TEST_F(AnalyticsTest, AttributionCallbacksWriteLabelledDebugLines) {
    Launch(false);
    ClearRecord();
    AttributionManager& a = *AttributionManager::I();
    // The callbacks are called by hand while the SDK has not yet reported anything, so the four
    // lines come from these calls alone and in this order.
    a.onConversionDataSuccess("{\"af_status\":\"Organic\"}");
    a.onConversionDataFail("timeout");
    a.onAppOpenAttribution("deep link");
    a.onAppOpenAttributionFailure("none");
    auto lines = ServiceRecord::Of("attribution", "debug_log");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Field("label"), "onConversionDataSuccess");
    EXPECT_EQ(lines[0].Field("text"), "{\"af_status\":\"Organic\"}");
    EXPECT_EQ(lines[1].Field("label"), "onConversionDataFail");
    EXPECT_EQ(lines[2].Field("label"), "onAppOpenAttribution");
    EXPECT_EQ(lines[3].Field("label"), "onAppOpenAttributionFailure");
}

TEST_F(AnalyticsTest, TheAttributionStoreAppIdIsKeptButTheRunningAppsIdentifierIsWhatStartsTheSdk) {
    Launch(false);
    AttributionManager& a = *AttributionManager::I();
    EXPECT_EQ(AttributionManager().appID, ""); // empty until the build sets it
    a.appID = "id000000001";
    // A copy of the manager (a template instantiated into a scene) keeps both build settings.
    AttributionManager copy(a);
    EXPECT_EQ(copy.appID, "id000000001");
    EXPECT_EQ(copy.devKey, a.devKey);
    ClearRecord();
    // The launch has its own start-up entries, so the record is cleared before this explicit call
    // and the single "init" below belongs to it.
    a.Init();
    auto inits = ServiceRecord::Of("attribution", "init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].Field("app_id"), engine::ServiceSettings::Current().applicationId);
    // Shows that the two identifiers differ; if they were equal, the check above could not tell
    // which one was used.
    EXPECT_NE(inits[0].Field("app_id"), "id000000001");
    a.appID.clear();
}

TEST_F(AnalyticsTest, TheStartedAttributionSdkReportsItsConversionDataToTheManager) {
    // The full launch with its 3 s is needed here, because the report comes from the SDK itself
    // some time after the start.
    Launch();
    auto lines = ServiceRecord::Of("attribution", "debug_log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Field("label"), "onConversionDataSuccess");
    EXPECT_NE(lines[0].Field("text").find("Organic"), std::string::npos);
}

} // namespace
