#pragma once
// Process-wide run-time flags and the finished-drinks counter, shared by the scene loader and the game
// loop. They start fresh with every launch and survive scene reloads; nothing saves them.
class Static {
public:
    Static() = delete;

    // The first scene load of a launch may show the app-open ad only while this is false.
    static inline bool IsColdStartup = false;
    static inline bool IsFirstLoad = true;
    // Drinks finished in this launch; every second one may ask for an interstitial.
    static inline int CountDrinkBobaDone = 0;
};
