#pragma once
// Small game helpers: a touch-over-UI test, made-up pronounceable names and percentage chances.
#include <string>

class UtilGame {
public:
    UtilGame() = delete;
    // True when some current touch is over a user-interface element; false with no touches.
    static bool CheckTouchUI();
    // Consonant-vowel pairs, the first consonant in upper case: max(1, ceil(len / 2)) pairs.
    static std::string GenerateName(int len = 4);
    // True with a chance of valueCheck percent.
    static bool GetRandom(int valueCheck);
};
