#pragma once
// The toppings as the gameplay scene holds them: a template for every TypeTopping member (sprite,
// dynamic body, collider fitting the art, the topping layer, ToppingBase with its ToppingInfoSO), the
// topping table, the controller that drops them into the glass and the buffet's belt.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "gameplay/TypeTopping.h"

class ToppingInfoSO;

namespace engine {
class Scene;
}

namespace app {

struct GameplayRig;

// The layer a topping is on while liquid passes through it: it collides with everything but the drops.
constexpr int kToppingPassLayer = 11;
// Ice's own layers. Resting, ice collides as fruit does. While liquid passes through it (falling in, or
// rising through the liquid it is lighter than), it passes the fruit as well and is held only by the
// glass and the other ice: the glass is round and its picture flat, and where fruit lies across the
// picture, a cube rising in a real glass goes by it in front or behind. Passing only the drops, a cube
// that comes up under a slice of fruit, many times its weight, stays there.
constexpr int kIceLayer = 12;
constexpr int kIcePassLayer = 13;

// Sorting orders: toppings draw over the liquid and behind the glass's front; the belt behind them.
constexpr int kToppingSortingOrder = 3;
constexpr int kConveyorSortingOrder = 1;
constexpr int kConveyorTreadSortingOrder = 2;

// Topping art: 200 pixels a world unit; the belt's: 100.
constexpr float kToppingPixelsPerUnit = 200.0f;
constexpr float kConveyorPixelsPerUnit = 100.0f;

// Mass per square unit. The liquid's drops have 1; fruit needs many times that to push its way down
// through a settled glass of drops their size, and ice floats on them.
constexpr float kFruitDensity = 16.0f;
constexpr float kIceDensity = 0.3f;
// Ice's friction against everything it touches (fruit and glasses keep the default 0.4).
constexpr float kIceFriction = 0.05f;

// The belt's tread scrolls as fast as the toppings ride (9 units in 10 s).
constexpr float kTreadSpeed = 0.9f;

// Where the toppings drop from: above the glass mouth, x within it.
constexpr float kToppingSpawnHalfRange = 0.5f;

// A topping's collider in world units about its sprite's centre: a circle (radius) or a convex polygon.
struct ToppingShape {
    bool isCircle = true;
    float radius = 0.2f;
    std::vector<engine::Vector2> points;
};

// The template name of a topping type: "Topping_<member>".
std::string ToppingTemplateName(TypeTopping type);
// "sprites/gameplay/toppings/<member>.svg".
std::string ToppingSpritePath(TypeTopping type);

// Reads the topping shapes file ({"member": {"circle": r} | {"polygon": [[x, y], ...]}}). A missing file,
// a malformed entry or a member without an entry is logged with the file and the entry; that member gets
// the fallback: a circle fitting its sprite.
std::vector<std::pair<TypeTopping, ToppingShape>> ReadToppingShapes(const std::string& path);
// The shapes file of the game's assets.
std::string ToppingShapesPath();
// The first topping entry of that type among the item assets, or null. An entry whose Type could not be
// read names no topping and is never the answer (it would otherwise read as the first type).
ToppingInfoSO* ToppingInfoOf(TypeTopping type);

// Registers the 20 topping templates with the built-in resources (built on first use, kept for the run).
// The game calls it with its other templates; needs the item assets loaded before the first build.
void RegisterToppingTemplates();

// The ToppingController (spawn point, x range), the ConveyorController (touch layer, belt picture with
// its scrolling tread, the riding toppings' parent, the path ends) and the topping table, filled from
// the templates. A missing template or data asset is logged and left out of the table; the scene still
// builds.
void BuildToppings(engine::Scene& scene, GameplayRig& rig);

} // namespace app
