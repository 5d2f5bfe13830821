#pragma once
// Liquid colour names. Recipes carry plain colours; this list only names the usual four.
enum class TypeWater : int {
    Red = 0,
    Green = 1,
    Blue = 2,
    Yellow = 3,
};
