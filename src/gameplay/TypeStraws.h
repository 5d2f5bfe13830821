/*
 * Pairs each garnish value with its spelling as text. The values run from 0 to 27 without a gap
 * and the table lists them in the same order, so row i holds value i.
 */
#pragma once
// Straws, umbrellas and fruit garnishes for the rim. The number is also the index of the matching decor
// object on every glass.
#include <string>
#include <utility>
#include <vector>

// A new garnish goes at the end: one put in between would shift the later values, and each of
// those would then pick another decor object.
enum class TypeStraws : int {
    // The numbered names are one ahead of their values: _1 is 0 and _10 is 9.
    _1 = 0,
    _2 = 1,
    _3 = 2,
    _4 = 3,
    _5 = 4,
    _6 = 5,
    _7 = 6,
    _8 = 7,
    _9 = 8,
    _10 = 9,
    ananas = 10,
    apple = 11,
    dragon_fruit = 12,
    grapefruit_piece = 13,
    green_lemon_piece = 14,
    kivi = 15,
    lime = 16,
    orange_piece = 17,
    strawberry_piece = 18,
    straws1 = 19,
    straws2 = 20,
    straws3 = 21,
    straws4 = 22,
    stroberry = 23,
    umbrela1 = 24,
    umbrela2 = 25,
    umbrela3 = 26,
    watermelon = 27,
};

inline const std::vector<std::pair<std::string, TypeStraws>>& TypeStrawsNames() {
    // Built on the first call and shared by later ones. Nothing ties it to the enum at compile
    // time, so a new value needs its own row here.
    static const std::vector<std::pair<std::string, TypeStraws>> names = {
        {"_1", TypeStraws::_1},
        {"_2", TypeStraws::_2},
        {"_3", TypeStraws::_3},
        {"_4", TypeStraws::_4},
        {"_5", TypeStraws::_5},
        {"_6", TypeStraws::_6},
        {"_7", TypeStraws::_7},
        {"_8", TypeStraws::_8},
        {"_9", TypeStraws::_9},
        {"_10", TypeStraws::_10},
        {"ananas", TypeStraws::ananas},
        {"apple", TypeStraws::apple},
        {"dragon_fruit", TypeStraws::dragon_fruit},
        {"grapefruit_piece", TypeStraws::grapefruit_piece},
        {"green_lemon_piece", TypeStraws::green_lemon_piece},
        {"kivi", TypeStraws::kivi},
        {"lime", TypeStraws::lime},
        {"orange_piece", TypeStraws::orange_piece},
        {"strawberry_piece", TypeStraws::strawberry_piece},
        {"straws1", TypeStraws::straws1},
        {"straws2", TypeStraws::straws2},
        {"straws3", TypeStraws::straws3},
        {"straws4", TypeStraws::straws4},
        {"stroberry", TypeStraws::stroberry},
        {"umbrela1", TypeStraws::umbrela1},
        {"umbrela2", TypeStraws::umbrela2},
        {"umbrela3", TypeStraws::umbrela3},
        {"watermelon", TypeStraws::watermelon},
    };
    return names;
}
