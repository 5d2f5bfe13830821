// The offline blocker over the running game: while it is up, taps on the menus do not get through; once
// the network is back the same tap works.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "engine/platform/Preferences.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "services/PanelNoInternet.h"
#include "ui/PanelHome.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

class OfflineBlockerGameTest : public GameDriver {
protected:
    void SetUp() override {
        Services::Reset();
        Preferences::Unload();
        ASSERT_NO_FATAL_FAILURE(Launch());
    }
    // Runs even when a test stops at a failed ASSERT with the network still switched off; the
    // services are reset only after the game's own teardown.
    void TearDown() override {
        GameDriver::TearDown();
        Services::Reset();
    }
    // False also when the manager or the panel does not exist, so a false result does not prove
    // that a panel was created and hidden.
    template <class T> static bool Shown() {
        T* panel = UIManager::I() ? UIManager::I()->Get<T>() : nullptr;
        return panel && panel->gameObject()->activeInHierarchy();
    }
};

TEST_F(OfflineBlockerGameTest, TheBlockerTakesEveryTapUntilTheNetworkReturns) {
    PanelNoInternet* blocker = FindObjectOfType<PanelNoInternet>();
    ASSERT_NE(blocker, nullptr);
    ASSERT_TRUE(Shown<PanelHome>());
    Services::Switches().networkReachable = false;
    // The blocker answers the switch while frames run, so it is checked only after two of them.
    engine.RunFrames(2);
    ASSERT_TRUE(blocker->isShow());
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
    EXPECT_TRUE(Shown<PanelHome>());
    EXPECT_FALSE(Shown<PanelSelectCocktail>());

    Services::Switches().networkReachable = true;
    engine.RunFrames(2);
    EXPECT_FALSE(blocker->isShow());
    // Repeating the same tap shows that the button does open the list, so the blocker was what
    // stopped it before.
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
    EXPECT_TRUE(Shown<PanelSelectCocktail>());
}

} // namespace
