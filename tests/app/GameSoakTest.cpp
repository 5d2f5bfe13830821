// A long run of scripted play: the three modes in turn, each game left by its Back button, the Buffet
// left by reloading the scene, over and over. Memory must not grow from one round to the next.
//
// The round count follows BRIMFUL_SOAK_FRAMES (frames in all, default 4000: three rounds); the long form
// the README gives is BRIMFUL_SOAK_FRAMES=20000, ideally in the AddressSanitizer build:
//   BRIMFUL_SOAK_FRAMES=20000 build/asan/tests/test_app --gtest_filter='GameSoak*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameContent.h"
#include "GameDriver.h"
#include "SoakPlay.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Static.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/WaterSpawner.h"
#include "ui/PanelHome.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

class GameSoakTest : public GameDriver {
protected:
    void SetUp() override {
        // Test ads close as soon as they show, so the player's taps reach the game.
        engine::Services::Switches().autoClose = 0.0;
        ASSERT_NO_FATAL_FAILURE(Launch(360, 640));
        Preferences::SetInt("IS_FIRST_PLAY", 1);
        // A player who has answered the rating prompt already: it stays away.
        Preferences::SetInt("IS_SHOW_RATE", 1);
    }
};

TEST_F(GameSoakTest, RoundsOfEveryModeKeepMemoryFlat) {
    long frames = 4000;
    if (const char* env = std::getenv("BRIMFUL_SOAK_FRAMES")) frames = std::max(1000L, std::atol(env));
    std::vector<std::size_t> live;
    soak::Player player(engine, readyCount);
    const int64_t start = Time::frameCount();
    while (Time::frameCount() - start < frames || live.size() < 3) {
        ASSERT_TRUE(player.Round());
        live.push_back(Object::LiveCount());
        double rss = 0, peak = 0;
        soak::ResidentMb(rss, peak);
        std::printf(
            "round %zu: frame %lld, %zu objects, resident %.1f MB (peak %.1f), sprite rasters %.1f MB, "
            "copies %.1f MB\n",
            live.size(), static_cast<long long>(Time::frameCount() - start), live.back(), rss, peak,
            static_cast<double>(Sprite::RasterBytes()) / (1 << 20),
            static_cast<double>(Sprite::CopyBytes()) / (1 << 20));
        // No screen of the game draws more sized and tinted sprite copies in one frame than their budget
        // holds, so they end every round within it.
        EXPECT_LE(Sprite::CopyBytes(), Sprite::CopyBudget()) << "round " << live.size();
    }
    // The first round fills the pools that stay; after it every round ends where the last one did.
    for (std::size_t i = 2; i < live.size(); ++i)
        EXPECT_EQ(live[i], live[1]) << "round " << i + 1;
    EXPECT_GE(Static::CountDrinkBobaDone, 1);
}

} // namespace
