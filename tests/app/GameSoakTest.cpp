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

// This process's resident and peak resident memory in MB (0 where /proc is not there).
void ResidentMb(double& now, double& peak) {
    now = peak = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kb = 0;
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) now = kb / 1024.0;
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) peak = kb / 1024.0;
        }
        std::fclose(f);
    }
}

class GameSoakTest : public GameDriver {
protected:
    void SetUp() override {
        Random::InitState(11);
        // Test ads close as soon as they show, so the player's taps reach the game.
        engine::Services::Switches().autoClose = 0.0;
        ASSERT_NO_FATAL_FAILURE(Launch(360, 640));
        Preferences::SetInt("IS_FIRST_PLAY", 1);
        // A player who has answered the rating prompt already: it stays away.
        Preferences::SetInt("IS_SHOW_RATE", 1);
    }

    void Tap(const char* name) { GameDriver::Tap(name, 22); }
    // Holds the first colour button for `frames`, then tilts the glass empty.
    void PourAndDrink(int frames) {
        auto buttons = FindObjectsOfType<WaterSpawner>();
        ASSERT_FALSE(buttons.empty());
        Rect r = buttons.front()->gameObject()->GetComponent<RectTransform>()->screenRect();
        ScriptedInput::MouseDown(0, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        ScriptedInput::MouseUp(0, frames);
        engine.RunFrames(frames + 30);
        ScriptedInput::SetAcceleration({0.95f, 0.3f, 0.0f});
        engine.RunFrames(240);
        ScriptedInput::SetAcceleration({0.0f, -1.0f, 0.0f});
        engine.RunFrames(30);
    }
    void Round() {
        ASSERT_NO_FATAL_FAILURE(Tap("BtnPlay"));
        ASSERT_NO_FATAL_FAILURE(Tap("Recipe0"));
        engine.RunFrames(240); // the glass fills itself and the toppings fall
        ASSERT_NO_FATAL_FAILURE(PourAndDrink(30));
        ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
        ASSERT_NO_FATAL_FAILURE(Tap("BtnBack")); // the recipe list back to home
        ASSERT_NO_FATAL_FAILURE(Tap("BtnDIY"));
        ASSERT_NO_FATAL_FAILURE(Tap("Recipe1"));
        ASSERT_NO_FATAL_FAILURE(PourAndDrink(240));
        ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
        ASSERT_NO_FATAL_FAILURE(Tap("BtnBack"));
        ASSERT_NO_FATAL_FAILURE(Tap("BtnBuffet"));
        ASSERT_NO_FATAL_FAILURE(PourAndDrink(240));
        GamePlayController::I()->NextStep();
        engine.RunFrames(60 * 3); // the belt runs
        GamePlayController::I()->NextStep();
        engine.RunFrames(40);
        ASSERT_NO_FATAL_FAILURE(Tap("BtnBack")); // back to pouring
        ASSERT_NO_FATAL_FAILURE(Tap("BtnBack")); // the scene reloads to the home screen
        const int before = readyCount;
        ASSERT_TRUE(engine.RunUntil([&] { return readyCount > before; }, 600));
        engine.RunFrames(60);
    }
};

TEST_F(GameSoakTest, RoundsOfEveryModeKeepMemoryFlat) {
    long frames = 4000;
    if (const char* env = std::getenv("BRIMFUL_SOAK_FRAMES")) frames = std::max(1000L, std::atol(env));
    std::vector<std::size_t> live;
    const int64_t start = Time::frameCount();
    while (Time::frameCount() - start < frames || live.size() < 3) {
        ASSERT_NO_FATAL_FAILURE(Round());
        live.push_back(Object::LiveCount());
        double rss = 0, peak = 0;
        ResidentMb(rss, peak);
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
