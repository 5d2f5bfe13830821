// Loop ads in the running game: the countdown runs on the menus and asks for its ad there, and stops for
// as long as a game is played.
#include <gtest/gtest.h>

#include "../startup/SaveFolderFixture.h"
#include "FreshInstall.h"
#include "GameContent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/GamePlayController.h"
#include "services/AdsManager.h"

using namespace engine;

namespace {

class LoopAdsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartAsAFreshInstall();
        Preferences::SetInt("IS_DRINK_DONE", 1);
        Services::Switches().autoClose = 0.0;
        ASSERT_TRUE(engine.Module<Renderer>().Init(nullptr, 270, 480));
        app::RegisterGameContent();
        Assets::Get<VoidEventChannelSO>("SceneReadyChannel")->OnEventRaised.Add([this] { ++ready; });
        ASSERT_NE(SceneManager::LoadScene(app::FirstScene(), LoadSceneMode::Single), nullptr);
        ASSERT_TRUE(engine.RunUntil([this] { return ready > 0; }, 900));
    }
    void Tap(const char* name) {
        SceneObject* o = SceneObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        Rect r = o->GetComponent<RectTransform>()->screenRect();
        ScriptedInput::Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 2);
        engine.RunFrames(25);
    }
    void TearDown() override { ScriptedInput::Clear(); }
    static int LoopAds() { return AdsManager::instance()->CountInterstitials("loop_ads"); }

    SaveFolder saves;
    Engine engine;
    int ready = 0;
};

TEST_F(LoopAdsFlowTest, TheMenusCountDownToALoopAdAndAGameNeverGetsOne) {
    // On the home screen from scene ready: the loop ad is asked for after 20 s.
    engine.RunFrames(20 * 60 + 10);
    EXPECT_EQ(LoopAds(), 1);
    ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
    ASSERT_NO_FATAL_FAILURE(Tap("Recipe0"));
    ASSERT_TRUE(GamePlayController::I()->isPlay());
    EXPECT_FALSE(AdsManager::instance()->isCooldownRunning());
    engine.RunFrames(45 * 60);
    EXPECT_EQ(LoopAds(), 1);
    // Back on the recipe list the countdown starts again.
    ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
    EXPECT_TRUE(AdsManager::instance()->isCooldownRunning());
    engine.RunFrames(20 * 60 + 10);
    EXPECT_EQ(LoopAds(), 2);
}

} // namespace
