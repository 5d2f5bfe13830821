/*
 * Pairs each topping value with its spelling in data files; ToppingInfoSO::Read() uses the table
 * to turn an entry's Type text into a value. The values run from 0 to 19 without a gap, in table
 * order.
 */
#pragma once
// Fruit and ice dropped into the glass. The numbers are stored in the item tables; the ice kinds are 8
// to 11.
#include <string>
#include <utility>
#include <vector>

// A new topping takes the next free number at the end, since renumbering would make stored numbers
// name other toppings.
enum class TypeTopping : int {
    ananas = 0,
    apple1 = 1,
    apple2 = 2,
    blackBerry_1 = 3,
    blueberry_1 = 4,
    cherry = 5,
    dragon_fruit = 6,
    grapefruit_piece = 7,
    // ToppingInfoSO::IsIce() tests the range from ice to ice_heart, so the four stay together with
    // these two at the ends.
    ice = 8,
    ice_4 = 9,
    ice_5 = 10,
    ice_heart = 11,
    kivi = 12,
    krasnaya_smorodina = 13,
    lemon1 = 14,
    orange = 15,
    peaches = 16,
    rasberry_piece = 17,
    strawberry_piece = 18,
    watermelon_piece = 19,
};

inline const std::vector<std::pair<std::string, TypeTopping>>& TypeToppingNames() {
    // A value without a row here cannot be read from a data file by name.
    static const std::vector<std::pair<std::string, TypeTopping>> names = {
        {"ananas", TypeTopping::ananas},
        {"apple1", TypeTopping::apple1},
        {"apple2", TypeTopping::apple2},
        {"blackBerry_1", TypeTopping::blackBerry_1},
        {"blueberry_1", TypeTopping::blueberry_1},
        {"cherry", TypeTopping::cherry},
        {"dragon_fruit", TypeTopping::dragon_fruit},
        {"grapefruit_piece", TypeTopping::grapefruit_piece},
        {"ice", TypeTopping::ice},
        {"ice_4", TypeTopping::ice_4},
        {"ice_5", TypeTopping::ice_5},
        {"ice_heart", TypeTopping::ice_heart},
        {"kivi", TypeTopping::kivi},
        {"krasnaya_smorodina", TypeTopping::krasnaya_smorodina},
        {"lemon1", TypeTopping::lemon1},
        {"orange", TypeTopping::orange},
        {"peaches", TypeTopping::peaches},
        {"rasberry_piece", TypeTopping::rasberry_piece},
        {"strawberry_piece", TypeTopping::strawberry_piece},
        {"watermelon_piece", TypeTopping::watermelon_piece},
    };
    return names;
}
