#pragma once
// The sound effects the game plays, by what they are played for.
#include <string>

enum class TypeSound : int {
    SFX_Click = 0,     // button presses of the screens and widgets
    SFX_Back = 1,      // the in-game back button
    SFX_Drop = 2,      // a topping touching the liquid for the first time
    SFX_Fruit = 3,     // a topping other than ice touching the glass for the first time
    SFX_Ice = 4,       // an ice topping touching the glass for the first time
    SFX_WaterIn = 5,   // pouring while a colour button is held (looping; stopped on release)
    SFX_WaterOut = 6,  // liquid running over the rim (looping; stopped after the last contact)
    SFX_DrinkDone = 7, // the finished drink
};

inline constexpr TypeSound AllTypeSounds[] = {
    TypeSound::SFX_Click, TypeSound::SFX_Back,    TypeSound::SFX_Drop,     TypeSound::SFX_Fruit,
    TypeSound::SFX_Ice,   TypeSound::SFX_WaterIn, TypeSound::SFX_WaterOut, TypeSound::SFX_DrinkDone,
};

// "SFX_Click" and so on; "TypeSound(<number>)" for a value outside the list.
std::string TypeSoundName(TypeSound typeSound);
