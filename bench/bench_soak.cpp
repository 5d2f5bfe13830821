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

using namespace engine;

namespace {

// Resident and peak resident memory of this process, in MB.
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

    bool Round() {
        if (!Tap("BtnPlay") || !Tap("Recipe0")) return false;
        Run(240);
        if (!PourAndDrink(30) || !Tap("BtnBack") || !Tap("BtnBack")) return false;
        if (!Tap("BtnDIY") || !Tap("Recipe1") || !PourAndDrink(240) || !Tap("BtnBack") || !Tap("BtnBack"))
            return false;
        if (!Tap("BtnBuffet") || !PourAndDrink(240)) return false;
        GamePlayController::I()->NextStep();
        Run(60 * 3);
        GamePlayController::I()->NextStep();
        Run(40);
        if (!Tap("BtnBack") || !Tap("BtnBack")) return false;
        const int before = ready_;
        if (!Until([&] { return ready_ > before; }, 600)) return Fail("the scene did not reload");
        Run(60);
        return true;
    }

    long frames() const { return static_cast<long>(Time::frameCount() - start_); }

private:
    bool Fail(const char* why) {
        std::fprintf(stderr, "bench_soak: %s\n", why);
        return false;
    }
    void Step() {
        engine_.Step();
        if (start_ >= 0 && frames() % 5000 == 0) {
            double now = 0, peak = 0;
            ResidentMb(now, peak);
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
    static Vector2 CentreOf(SceneObject* o) {
        Rect r = o->GetComponent<RectTransform>()->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    bool Tap(const char* name) {
        SceneObject* o = SceneObject::Find(name);
        if (!o || !o->activeInHierarchy()) {
            std::fprintf(stderr, "bench_soak: no active %s to tap\n", name);
            return false;
        }
        ScriptedInput::Tap(CentreOf(o), 2);
        Run(3 + 22);
        return true;
    }
    // Holds the first colour button for `frames`, then tilts the glass empty.
    bool PourAndDrink(int frames) {
        auto buttons = FindObjectsOfType<WaterSpawner>();
        if (buttons.empty()) return Fail("no colour buttons");
        ScriptedInput::MouseDown(0, CentreOf(buttons.front()->gameObject()));
        ScriptedInput::MouseUp(0, frames);
        Run(frames + 30);
        ScriptedInput::SetAcceleration({0.95f, 0.3f, 0.0f});
        Run(240);
        ScriptedInput::SetAcceleration({0.0f, -1.0f, 0.0f});
        Run(30);
        return true;
    }

    Engine& engine_;
    int ready_ = 0;
    int64_t start_ = -1;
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
            ResidentMb(now, peak);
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
    ResidentMb(after, peak);
    DataFolder::ClearOverride();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!ok) return 1;
    std::printf("METRIC soak_peak_rss_mb %.1f MB\n", peak);
    std::printf("METRIC soak_growth_after_round1_mb %.1f MB\n", highest - first);
    std::printf("METRIC soak_frames %ld frames\n", played);
    return 0;
}
