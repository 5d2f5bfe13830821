#pragma once
// How a recipe's drink looks once Drink mode has poured it and its toppings have settled: how full the
// glass stands and where each colour lies. The recipe's card is drawn from this, and the Drink-mode test
// holds the real fill to it, so the card shows the drink the game makes.
//
// The figures are measured from the real fill (tests/app/DrinkFillTest prints a table line for every
// recipe: measure again after changing how the liquid pours or settles). A recipe without a line gets
// an estimate from its glass: the fill's drops spread over the cavity from the floor up, the colours
// in pouring order.
#include <vector>

class CocktailInfoSO;

namespace app {

struct DrinkLook {
    float fill = 0.0f;          // the surface's height above the cavity's floor, as a share of its height
    std::vector<float> heights; // each colour's mean height above the floor, as the same share
    bool measured = false;      // from the table (not the estimate)
};

DrinkLook DrinkLookOf(const CocktailInfoSO& recipe);

// The estimate for a recipe without a table line.
DrinkLook EstimatedDrinkLook(const CocktailInfoSO& recipe);

} // namespace app
