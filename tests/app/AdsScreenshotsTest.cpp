// Pictures of what the local ad backends show over the game, written to <build>/screens/ for a person to
// look at: the test interstitial (before and after its close button), the rewarded ad, the banner on the
// recipe list, the loop-ad warning and the offline message.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../startup/SaveFolderFixture.h"
#include "FreshInstall.h"
#include "GameContent.h"
#include "ScreenLayout.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestAdOverlay.h"
#include "engine/ui/Text.h"
#include "foundation/VoidEventChannelSO.h"
#include "services/AdsManager.h"
#include "services/AdsWarning.h"

using namespace engine;

namespace {

class AdsScreenshotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartAsAFreshInstall();
        ASSERT_TRUE(engine.Module<Renderer>().Init(nullptr, 540, 960));
        // A player who has finished a drink before; ads stay up until closed by hand.
        Preferences::SetInt("IS_DRINK_DONE", 1);
        Services::Switches().autoClose = 3600.0;
        app::RegisterGameContent();
        auto* ready = Assets::Get<VoidEventChannelSO>("SceneReadyChannel");
        ready->OnEventRaised.Add([this] { ++readyCount; });
        ASSERT_NE(SceneManager::LoadScene(app::FirstScene(), LoadSceneMode::Single), nullptr);
        ASSERT_TRUE(engine.RunUntil([this] { return readyCount > 0; }, 900));
        engine.RunFrames(40);
        std::filesystem::create_directories(folder);
    }
    void Tap(const char* name, int after = 25) {
        SceneObject* o = SceneObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        Rect r = o->GetComponent<RectTransform>()->screenRect();
        ScriptedInput::Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 2);
        engine.RunFrames(3 + after);
    }
    void Picture(const std::string& name) {
        Renderer& renderer = engine.Module<Renderer>();
        const std::string path = folder + "/" + name + ".png";
        ASSERT_TRUE(renderer.SaveScreenshot(path)) << path;
        PixelImage screen;
        ASSERT_TRUE(renderer.ReadScreen(screen));
        std::set<uint32_t> colours;
        for (int y = 0; y < screen.height(); y += 16)
            for (int x = 0; x < screen.width(); x += 16) {
                Color32 c = screen.at(x, y);
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        EXPECT_GT(colours.size(), 8u) << name << " looks flat";
        for (const std::string& fault : screenlayout::Overlaps())
            ADD_FAILURE() << name << ": " << fault;
    }
    static TestAdOverlay* Overlay() { return FindObjectOfType<TestAdOverlay>(); }

    SaveFolder saves;
    Engine engine;
    int readyCount = 0;
    std::string folder = std::string(BRIMFUL_TEST_BINARY_DIR) + "/screens";
};

TEST_F(AdsScreenshotsTest, TestAdsBannerWarningAndMessage) {
    ASSERT_NE(Overlay(), nullptr);
    // The mode button asks for an interstitial, and it shows.
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay", 20));
    ASSERT_TRUE(Overlay()->adShown());
    Picture("ad_interstitial");
    engine.RunFrames(2 * 60);
    Picture("ad_interstitial_closable");
    ASSERT_NO_FATAL_FAILURE(Tap("BtnClose", 10));
    EXPECT_FALSE(Overlay()->adShown());
    EXPECT_TRUE(Overlay()->bannerShown());
    Picture("ad_banner_recipe_list");

    AdsManager::instance()->ShowRewardVideo([] {}, "unlock_glass");
    engine.RunFrames(60);
    ASSERT_TRUE(Overlay()->adShown());
    Picture("ad_rewarded");
    LocalAdMediation& sdk = Services::LocalAds();
    engine.RunFrames(4 * 60);
    sdk.CloseShownAd();
    engine.RunFrames(20);

    AdsManager::instance()->CooldownAdsIngame();
    AdsWarning* warning = FindObjectOfType<AdsWarning>();
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(
        engine.RunUntil([&] { return warning->_tmpContent->text() == "Ads start after : 2s"; }, 60 * 25));
    Picture("ad_loop_warning");

    AdsManager::instance()->StopCooldownAdsIngame();
    // The next rewarded ad loaded while the last was up: watch it away, then no more fill, and offline.
    Services::Switches().rewarded.fill = false;
    AdsManager::instance()->ShowRewardVideo([] {}, "unlock_glass");
    engine.RunFrames(2);
    sdk.CloseShownAd();
    engine.RunFrames(3 * 60);
    Services::Switches().networkReachable = false;
    AdsManager::instance()->ShowRewardVideo([] {}, "unlock_glass");
    engine.RunFrames(10);
    EXPECT_TRUE(Overlay()->messageShown());
    Picture("ad_offline_message");
}

} // namespace
