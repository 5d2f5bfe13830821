// The offline blocker: up in the first frame without network, down in the frame the network returns
// (restarting the ads), never with offline play allowed; its button opens the network settings only.
#include "AdsTestSupport.h"

#include "engine/ui/Button.h"
#include "services/PanelNoInternet.h"

using namespace adstest;
using engine::ServiceRecord;

namespace {

class OfflineBlockerTest : public AdsTest {
protected:
    static PanelNoInternet& Blocker() { return *engine::FindObjectOfType<PanelNoInternet>(); }
    static bool Covering() { return Blocker().isShow() && Blocker()._content->activeInHierarchy(); }
};

TEST_F(OfflineBlockerTest, ShowsWhileOfflineAndLeavesWithTheNetworkRestartingTheAds) {
    Switches().networkReachable = false;
    services = Bootstrapper::Execute();
    engine.RunFrames(1);
    EXPECT_TRUE(Covering()); // the first frame the blocker runs in
    Seconds(3.0);
    EXPECT_TRUE(Covering());
    EXPECT_FALSE(Sdk().IsInitialized());

    ClearRecord();
    Switches().networkReachable = true;
    engine.RunFrames(1);
    EXPECT_FALSE(Covering());
    EXPECT_EQ(ServiceRecord::Count("ads", "initialize"), 1); // the ad SDK starts again
    Seconds(3.0);
    EXPECT_TRUE(Sdk().IsInitialized());

    // The next loss brings it back for as long as it lasts.
    Switches().networkReachable = false;
    engine.RunFrames(1);
    EXPECT_TRUE(Covering());
    Seconds(2.0);
    EXPECT_TRUE(Covering());
    Switches().networkReachable = true;
    engine.RunFrames(1);
    EXPECT_FALSE(Covering());
}

TEST_F(OfflineBlockerTest, StaysAwayWhenOfflinePlayIsAllowedAndOnceShownWaitsForTheNetwork) {
    engine::Preferences::SetInt("offline_play_on_off", 0);
    Switches().networkReachable = false;
    Launch();
    EXPECT_FALSE(Covering());
    Seconds(2.0);
    EXPECT_FALSE(Covering());

    // Allowed again: it shows, and a switch turned off while it shows does not hide it.
    RemoteConfigControl::instance()->offline_play_on_off = true;
    engine.RunFrames(1);
    EXPECT_TRUE(Covering());
    RemoteConfigControl::instance()->offline_play_on_off = false;
    engine.RunFrames(5);
    EXPECT_TRUE(Covering());
}

TEST_F(OfflineBlockerTest, TheButtonOpensTheNetworkSettingsAndLeavesTheBlockerUp) {
    Switches().networkReachable = false;
    Launch();
    ASSERT_TRUE(Covering());
    Blocker().btnOk->Press();
    engine.RunFrames(2);
    EXPECT_EQ(ServiceRecord::Count("message", "open_network_settings"), 1);
    EXPECT_TRUE(Covering());
}

} // namespace
