#pragma once
// The kinds of pooled visual effects.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TypeEffect : int {
    Eff_Foot_Player = 0,
    Eff_Collect_Banana = 1,
    Eff_Collect_Chest = 2,
    Eff_Collect_Final_Chest = 3,
    Eff_Collect_Coin = 4,
    Eff_Boss_Colision_Ground = 5,
    Eff_Win = 6,
};

// The member's name ("Eff_Win"); the number itself for a value outside the list.
std::string TypeEffectName(TypeEffect type);

// The members by name, for Extension::TryParse.
template <class T> struct EnumNames;
template <> struct EnumNames<TypeEffect> {
    static const std::vector<std::pair<std::string_view, TypeEffect>>& List();
};
