#pragma once
// The glasses. The numbers are stored in the item tables and in the save file's unlock list, so they
// never change. Glass_0 is special in the buffet (no camera zoom, a lower conveyor) and is never drawn
// for it.
#include <string>
#include <utility>
#include <vector>

enum class TypeGlass : int {
    Glass_0 = 0,
    Glass_1 = 1,
    Glass_2 = 2,
    Glass_3 = 3,
    Glass_4 = 4,
    Glass_5 = 5,
    Glass_6 = 6,
    Glass_7 = 7,
    Glass_8 = 8,
    Glass_9 = 9,
    Glass_10 = 10,
};

inline const std::vector<std::pair<std::string, TypeGlass>>& TypeGlassNames() {
    static const std::vector<std::pair<std::string, TypeGlass>> names = [] {
        std::vector<std::pair<std::string, TypeGlass>> n;
        for (int i = 0; i <= 10; ++i)
            n.emplace_back("Glass_" + std::to_string(i), static_cast<TypeGlass>(i));
        return n;
    }();
    return names;
}
