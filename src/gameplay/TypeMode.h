#pragma once
// The three ways to play: pour a recipe yourself, watch it pour itself, or the buffet with its conveyor.
#include <string>
#include <utility>
#include <vector>

enum class TypeMode : int {
    DIY = 0,
    Drink = 1,
    Buffet = 2,
};

// Names as written in data files.
inline const std::vector<std::pair<std::string, TypeMode>>& TypeModeNames() {
    static const std::vector<std::pair<std::string, TypeMode>> names = {
        {"DIY", TypeMode::DIY}, {"Drink", TypeMode::Drink}, {"Buffet", TypeMode::Buffet}};
    return names;
}
