/*
 * Groups stateless helpers; GenerateName draws from its own clock-seeded generator, while
 * GetRandom uses the engine's.
 */
#include "foundation/UtilGame.h"

#include <cctype>
#include <chrono>
#include <random>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

bool UtilGame::CheckTouchUI() {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (es->IsPointerOverGameObject(engine::Input::GetTouch(i).fingerId)) return true;
    return false;
}

std::string UtilGame::GenerateName(int len) {
    // "l" is listed twice, so it comes up in 2 of 22 draws.
    static const char* const consonants[] = {"b", "c", "d", "f", "g", "h",  "j",  "k", "l", "m", "l",
                                             "n", "p", "q", "r", "s", "sh", "zh", "t", "v", "w", "x"};
    static const char* const vowels[] = {"a", "e", "i", "o", "u", "ae", "y"};
    std::mt19937 rng(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> c(0, 21), v(0, 6);
    std::string name = consonants[c(rng)];
    // Raises one character only: "sh" becomes "Sh".
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name += vowels[v(rng)];
    // Each pass adds a pair, so len 5 gives three pairs; two-letter entries such as "zh" make the
    // name longer still.
    for (int b = 2; b < len; b += 2) {
        name += consonants[c(rng)];
        name += vowels[v(rng)];
    }
    return name;
}

bool UtilGame::GetRandom(int valueCheck) {
    // The draw runs from 0 to 99: 30 succeeds on 0 to 29, 0 never does and 100 always does.
    return engine::Random::Range(0, 100) < valueCheck;
}
