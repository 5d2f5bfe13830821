#pragma once
// Drops toppings into the glass from above it, at a random x and turned at random, and keeps the list of
// those still there so a new glass can start clean.
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "gameplay/TypeTopping.h"

class ToppingBase;

namespace engine {
class Transform;
}

class ToppingController : public Singleton<ToppingController> {
    ENGINE_COMPONENT(ToppingController)
public:
    // Scene data: the drop height and depth (y, z of this point) and the drop x range, ends included.
    engine::Ref<engine::Transform> _pointSpawn;
    engine::Vector2 _rangeXSpawn{-0.5f, 0.5f};

    // A new topping of that type falls from the spawn point (nothing, with an error, when the table has
    // no template for it).
    void Spawn(TypeTopping type);
    // Destroys every topping dropped here that still exists.
    void ClearTopping();
    // Takes the topping off the list (when listed) and destroys it.
    void DestroyTopping(ToppingBase* toppingBase);

    // The toppings dropped here that have not been cleared (destroyed ones read none).
    const std::vector<engine::Ref<ToppingBase>>& toppings() const { return _toppings; }

    // The draws of x and rotation; tests seed it.
    static std::mt19937& Random();

private:
    std::vector<engine::Ref<ToppingBase>> _toppings;
};
