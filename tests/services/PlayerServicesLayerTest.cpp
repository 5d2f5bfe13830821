// The player services' local backends and the small managers on them: the social SDK freezing time
// while it covers the game, store links checked before they open, switches read from services.json.
#include "AdsTestSupport.h"

#include "engine/platform/DataFolder.h"
#include "engine/services/LocalPlayerServices.h"
#include "engine/services/SystemMessage.h"
#include "services/SocialSdkManager.h"

using namespace adstest;
using engine::ServiceRecord;

namespace {

// Runs the local player services two ways: tests that call Launch() see them through the running
// game, while the others call the service, the link check or the switch parser directly. Backend
// switches are set before Launch(), because the managers act on them while starting. Results are
// read back from what the services leave behind: recorded calls, log lines, opened links and the
// game clock.
class PlayerServicesLayerTest : public AdsTest {};

TEST_F(PlayerServicesLayerTest, TheSocialSdkHoldsTheGameTimeWhileItCoversTheGame) {
    Launch();
    EXPECT_TRUE(engine::Services::Social().IsInitialized());
    EXPECT_EQ(ServiceRecord::Count("social", "activate_app"), 1);
    // No frame runs between this call and the check, so the time scale must drop to 0 at once and
    // not at the next update.
    engine::Services::LocalSocial().SetGameShown(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A scaled wait holds meanwhile.
    const float before = engine::Time::time();
    engine.RunFrames(30);
    // Exact float equality is right here: thirty frames at scale 0 must add nothing at all.
    EXPECT_EQ(engine::Time::time(), before);
    engine::Services::LocalSocial().SetGameShown(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PlayerServicesLayerTest, ASocialSdkThatFailsToStartIsLoggedAndNotActivated) {
    Switches().socialInitSucceeds = false;
    Launch();
    EXPECT_TRUE(engine::Debug::Contains(engine::LogLevel::Info, "Failed to Initialize the Social SDK"));
    // A failed start must skip the activation call altogether, not merely log the failure next to
    // it.
    EXPECT_EQ(ServiceRecord::Count("social", "activate_app"), 0);
}

TEST_F(PlayerServicesLayerTest, OnlyStoreLinksOfTheExpectedFormOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The whole string has to match, not just its start. The id needs at least two dot-separated
    // parts; a part may hold an underscore or digit ("brimful_2") but may not be empty or begin
    // with a digit ("1com").
    const Case cases[] = {
        {"market://details?id=com.brimful.game", true},
        {"market://details?id=com.brimful_2.game", true},
        {"market://details?id=brimful", false}, // one part only
        {"market://details?id=com..game", false},
        {"market://details?id=com.brimful.game&x=1", false},
        {"market://details?id=com.brimful.game; rm -rf /", false},
        {"https://example.com/app", false},
        {"file:///etc/passwd", false},
        {"market://details?id=", false},
        {"market://details?id=1com.game", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::IsStoreLink(c.url), c.opens);
        EXPECT_EQ(engine::Services::Message().OpenLink(c.url), c.opens);
    }
    // The id is well formed, two parts of letters, so only its length (322 characters with the
    // prefix) can get it refused.
    EXPECT_EQ(engine::IsStoreLink("market://details?id=a." + std::string(300, 'b')), false);
    // Just the two accepted rows count: refused links leave no entry, and IsStoreLink() opens
    // nothing.
    EXPECT_EQ(engine::Services::openedLinks().size(), 2u);
}

TEST_F(PlayerServicesLayerTest, ServicesJsonSetsThePlayerServicesSwitches) {
    const auto s = engine::ServiceSwitches::Parse(
        R"({"social": {"init": false},
            "cloud": {"available_after": 4, "fetch": "throttled", "fetch_latency": 0.2},
            "remote": {"inter_ad_capping_time": 20, "offline_play_on_off": false, "OPEN_AD_UNIT_ID": "x",
                       "time_load_startapp": 6.5, "nested": {"a": 1}},
            "notifications": {"supported": false, "opened_from_notification": true},
            "review": "launch_fails"})",
        "services.json");
    EXPECT_FALSE(s.socialInitSucceeds);
    EXPECT_EQ(s.cloudAvailableAfter, 4);
    EXPECT_EQ(s.fetchOutcome, "throttled");
    EXPECT_DOUBLE_EQ(s.fetchLatency, 0.2);
    // Remote values are kept as text whatever their JSON type, so the number 20 becomes "20" and
    // the switch false becomes "false".
    EXPECT_EQ(s.remote.at("inter_ad_capping_time"), "20");
    EXPECT_EQ(s.remote.at("offline_play_on_off"), "false");
    EXPECT_EQ(s.remote.at("OPEN_AD_UNIT_ID"), "x");
    EXPECT_EQ(s.remote.at("time_load_startapp"), "6.5");
    // An object has no plain text form, so its key is dropped with a warning while its neighbours
    // still load.
    EXPECT_EQ(s.remote.count("nested"), 0u);
    EXPECT_TRUE(engine::Debug::Contains(engine::LogLevel::Warning, "remote value 'nested'"));
    EXPECT_FALSE(s.notificationsSupported);
    EXPECT_TRUE(s.openedFromNotification);
    EXPECT_EQ(s.reviewOutcome, "launch_fails");
}

TEST_F(PlayerServicesLayerTest, TheRemoteConfigurationConvertsValuesAsTheServiceDoes) {
    engine::LocalCloudServices& cloud = engine::Services::LocalCloud();
    cloud.SetDefaults({{"flag", true}, {"count", int64_t{7}}, {"unit", std::string("u-1")}});
    EXPECT_TRUE(cloud.GetBool("flag"));
    // An integer default can be read as a double, but text that is no number or switch ("u-1")
    // gives 0.0 and false, not an error.
    EXPECT_DOUBLE_EQ(cloud.GetDouble("count"), 7.0);
    EXPECT_EQ(cloud.GetString("unit"), "u-1");
    // HasValue() is what tells a missing key from an empty one, since GetString() returns "" for a
    // missing key.
    EXPECT_FALSE(cloud.HasValue("other"));
    EXPECT_FALSE(cloud.GetBool("unit"));
    EXPECT_DOUBLE_EQ(cloud.GetDouble("unit"), 0.0);
    EXPECT_EQ(cloud.GetString("other"), "");
}

TEST_F(PlayerServicesLayerTest, ABrokenPendingNotificationsFileStartsAnEmptyList) {
    // The JSON is cut off before its closing brace. It must be on disk before the reset, so that
    // the notification service created afterwards reads it.
    ASSERT_TRUE(
        engine::DataFolder::WriteTextAtomic(engine::LocalNotificationService::FileName, "{\"pending\": 3"));
    engine::Services::Reset();
    // Cleared after the reset, so the single warning counted below can come only from loading the
    // broken file.
    engine::Debug::ClearRecent();
    EXPECT_TRUE(engine::Services::Notifications().Pending().empty());
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning, "notifications.json"), 1u);
}

} // namespace
