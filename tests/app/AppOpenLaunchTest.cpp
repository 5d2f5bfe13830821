// The scene loader's first-load check goes to the ads service: on a second launch the app-open ad shows
// 6 s after the gameplay scene loaded, before the screen uncovers; on the first launch none shows.
#include <gtest/gtest.h>

#include "../startup/SaveFolderFixture.h"
#include "FreshInstall.h"
#include "GameContent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/services/LocalAppOpenAds.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "foundation/VoidEventChannelSO.h"

using namespace engine;

namespace {

class AppOpenLaunchTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { StartAsAFreshInstall(); }
    SaveFolder saves;
    Engine engine;
};

TEST_P(AppOpenLaunchTest, TheFirstSceneShowsAnAppOpenAdFromTheSecondLaunchOn) {
    const int earlierLaunches = GetParam();
    Preferences::SetInt("CountOpenApp", earlierLaunches);
    Services::Switches().autoClose = 3600.0;
    ASSERT_TRUE(engine.Module<Renderer>().Init(nullptr, 270, 480));
    app::RegisterGameContent();
    int ready = 0;
    Assets::Get<VoidEventChannelSO>("SceneReadyChannel")->OnEventRaised.Add([&] { ++ready; });
    ASSERT_NE(SceneManager::LoadScene(app::FirstScene(), LoadSceneMode::Single), nullptr);
    ASSERT_TRUE(engine.RunUntil([&] { return ready > 0; }, 900));
    engine.RunFrames(2);
    EXPECT_EQ(Preferences::GetInt("CountOpenApp"), earlierLaunches + 1);
    const bool expectAd = earlierLaunches >= 1;
    EXPECT_EQ(ServiceRecord::Count("app_open", "presented"), expectAd ? 1 : 0);
    EXPECT_EQ(Services::LocalAppOpen().shown() != nullptr, expectAd);
}

INSTANTIATE_TEST_SUITE_P(Launches, AppOpenLaunchTest, ::testing::Values(0, 1, 5));

} // namespace
