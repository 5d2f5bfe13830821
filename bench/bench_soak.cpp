// Memory over a long run of scripted play: the rounds of the whole-game soak test (tests/app/
// GameSoakTest.cpp: Drink, DIY and Buffet in turn, each game left by its Back button, the Buffet by
// reloading the scene), at the same screen size, with the resident memory read from /proc.
//
//   bench_soak            12,000 frames (six rounds)
//   bench_soak 60000      the long soak (or BRIMFUL_SOAK_FRAMES=60000)
//
// Prints the resident memory every 5,000 frames and after each round, then
//   METRIC soak_peak_rss_mb          the process's peak resident memory over the whole run
//   METRIC soak_growth_after_round1_mb  the highest resident memory at a round's end after the first,
//                                    less the first round's
//   METRIC soak_frames               frames played
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameContent.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/ToppingController.h"
#include "gameplay/WaterSpawner.h"
#include "services/AppOpenAdManager.h"
#include "tests/app/SoakPlay.h"

using namespace engine;

namespace {

class Player {
public:
    explicit Player(Engine& engine) : engine_(engine) {}

    bool Launch() {
        Random::InitState(2027);
        ToppingController::Random().seed(2027);
        if (!engine_.Module<Renderer>().Init(nullptr, 360, 640)) return Fail("no renderer");
        app::RegisterGameContent();
        auto* ready = Assets::Get<VoidEventChannelSO>("SceneReadyChannel");
        if (!ready) return Fail("no SceneReadyChannel");
        ready->OnEventRaised.Add([this] { ++ready_; });
        if (!SceneManager::LoadScene(app::FirstScene(), LoadSceneMode::Single)) return Fail("no first scene");
        if (!Until([this] { return ready_ > 0; }, 600)) return Fail("the first scene never came");
        Run(40);
        Preferences::SetInt("IS_FIRST_PLAY", 1);
        Preferences::SetInt("IS_SHOW_RATE", 1);
        start_ = Time::frameCount();
        return true;
    }

    bool Round() { return rounds_.Round(); }
    long frames() const { return static_cast<long>(Time::frameCount() - start_); }

private:
    bool Fail(const char* why) {
        std::fprintf(stderr, "bench_soak: %s\n", why);
        return false;
    }
    void Step() {
        engine_.Step();
        AfterFrame();
    }
    void AfterFrame() {
        if (start_ >= 0 && frames() % 5000 == 0) {
            double now = 0, peak = 0;
            soak::ResidentMb(now, peak);
            std::printf("[soak] frame %ld: resident %.1f MB, peak %.1f MB\n", frames(), now, peak);
        }
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    template <class F> bool Until(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    Engine& engine_;
    int ready_ = 0;
    int64_t start_ = -1;
    soak::Player rounds_{engine_, ready_, [this] { AfterFrame(); }};
};

} // namespace

int main(int argc, char** argv) {
    Debug::SetEchoToStderr(false);
    long frames = 12000;
    if (const char* env = std::getenv("BRIMFUL_SOAK_FRAMES")) frames = std::atol(env);
    if (argc > 1) frames = std::atol(argv[1]);
    frames = std::max(frames, 1000L);

    char folder[] = "/tmp/brimful-soak-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    DataFolder::SetOverride(folder);
    bool ok = true;
    double first = 0, highest = 0, peak = 0;
    long played = 0;
    {
        Engine engine;
        Preferences::Unload();
        Services::Reset();
        AppOpenAdManager::ResetForTests();
        Services::Switches().autoClose = 0.0;
        Player player(engine);
        ok = player.Launch();
        for (int round = 1; ok && (player.frames() < frames || round <= 3); ++round) {
            ok = player.Round();
            double now = 0;
            soak::ResidentMb(now, peak);
            std::printf("[soak] round %d: frame %ld, %zu objects, resident %.1f MB, sprite rasters %.1f MB, "
                        "copies %.1f MB\n",
                        round, player.frames(), Object::LiveCount(), now,
                        static_cast<double>(Sprite::RasterBytes()) / (1 << 20),
                        static_cast<double>(Sprite::CopyBytes()) / (1 << 20));
            if (round == 1) first = now;
            if (round > 1) highest = std::max(highest, now);
        }
        played = player.frames();
        ScriptedInput::Clear();
        Preferences::Unload();
    }
    double after = 0;
    soak::ResidentMb(after, peak);
    DataFolder::ClearOverride();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!ok) return 1;
    std::printf("METRIC soak_peak_rss_mb %.1f MB\n", peak);
    std::printf("METRIC soak_growth_after_round1_mb %.1f MB\n", highest - first);
    std::printf("METRIC soak_frames %ld frames\n", played);
    return 0;
}
