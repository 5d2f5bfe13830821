#pragma once
// A recipe's icon, composed when the game loads: its glass's picture (back and front layers) with the
// recipe's colours layered inside from the floor up and its first toppings floating in them.
#include <memory>
#include <string>

class CocktailInfoSO;
namespace engine {
class Sprite;
}

namespace app {

// The icon's SVG text; empty when the glass's pictures cannot be read (logged).
std::string ComposeRecipeIconSvg(const CocktailInfoSO& recipe);

// Gives every loaded recipe without an icon its composed one.
void ComposeRecipeIcons();

} // namespace app
