#pragma once
// The whole-game soak's scripted play, without the test framework, so the soak test and bench_soak
// play the same rounds: Drink, DIY and Buffet in turn, each game left by its Back button, the Buffet by
// reloading the scene. And the process's resident memory, read from /proc.
#include <cstdio>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/WaterSpawner.h"

namespace soak {

// This process's resident and peak resident memory in MB (0 where /proc is not there).
inline void ResidentMb(double& now, double& peak) {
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

// Plays rounds on a launched game. `ready` counts the scene's ready events; `afterFrame`, when set,
// runs after every frame the player steps.
class Player {
public:
    Player(engine::Engine& engine, const int& ready, std::function<void()> afterFrame = {})
        : engine_(engine), ready_(ready), afterFrame_(std::move(afterFrame)) {}

    // One round; false (with the reason on stderr) when the game did not go where the script expects.
    bool Round() {
        if (!Tap("BtnPlay") || !Tap("Recipe0")) return false;
        Run(240); // the glass fills itself and the toppings fall
        if (!PourAndDrink(30) || !Tap("BtnBack") || !Tap("BtnBack")) return false; // back to home
        if (!Tap("BtnDIY") || !Tap("Recipe1") || !PourAndDrink(240) || !Tap("BtnBack") || !Tap("BtnBack"))
            return false;
        if (!Tap("BtnBuffet") || !PourAndDrink(240)) return false;
        GamePlayController::I()->NextStep();
        Run(60 * 3); // the belt runs
        GamePlayController::I()->NextStep();
        Run(40);
        if (!Tap("BtnBack") || !Tap("BtnBack")) return false; // back to pouring; the scene reloads
        const int before = ready_;
        for (int i = 0; i < 600 && ready_ <= before; ++i)
            Step();
        if (ready_ <= before) return Fail("the scene did not reload");
        Run(60);
        return true;
    }

private:
    static bool Fail(const char* why, const char* what = "") {
        std::fprintf(stderr, "soak: %s%s\n", why, what);
        return false;
    }
    void Step() {
        engine_.Step();
        if (afterFrame_) afterFrame_();
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    static engine::Vector2 CentreOf(engine::SceneObject* o) {
        engine::Rect r = o->GetComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // A tap on the active UI object of that name (the click lands on the third frame), then 22 frames.
    bool Tap(const char* name) {
        engine::SceneObject* o = engine::SceneObject::Find(name);
        if (!o || !o->activeInHierarchy()) return Fail("no active object to tap: ", name);
        engine::ScriptedInput::Tap(CentreOf(o), 2);
        Run(3 + 22);
        return true;
    }
    // Holds the first colour button for `frames`, then tilts the glass empty.
    bool PourAndDrink(int frames) {
        auto buttons = engine::FindObjectsOfType<WaterSpawner>();
        if (buttons.empty()) return Fail("no colour buttons");
        engine::ScriptedInput::MouseDown(0, CentreOf(buttons.front()->gameObject()));
        engine::ScriptedInput::MouseUp(0, frames);
        Run(frames + 30);
        engine::ScriptedInput::SetAcceleration({0.95f, 0.3f, 0.0f});
        Run(240);
        engine::ScriptedInput::SetAcceleration({0.0f, -1.0f, 0.0f});
        Run(30);
        return true;
    }

    engine::Engine& engine_;
    const int& ready_;
    std::function<void()> afterFrame_;
};

} // namespace soak
