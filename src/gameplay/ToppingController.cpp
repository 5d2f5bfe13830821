/*
 * Copies a topping's template from the table, gives the copy a random x and rotation, and records
 * it in a list. ClearTopping() empties that list and DestroyTopping() takes out one entry, each
 * destroying the objects as well. A topping destroyed elsewhere leaves an entry that reads none,
 * which the clearing loop skips.
 */
#include "gameplay/ToppingController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/ToppingConfig.h"

using namespace engine;

namespace {

// Uniform in [a, b], both ends included.
float DrawIncluded(float a, float b) {
    // The distribution leaves out its upper bound, so the bound is the next double above 1.0 and t
    // can reach exactly 1. With a = -0.5 and b = 0.5, t = 0.75 gives x = 0.25.
    std::uniform_real_distribution<double> unit(0.0, std::nextafter(1.0, 2.0));
    const double t = unit(ToppingController::Random());
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

} // namespace

std::mt19937& ToppingController::Random() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

void ToppingController::Spawn(TypeTopping type) {
    ToppingConfig* config = ToppingConfig::I();
    if (!config) {
        Debug::LogError("ToppingController: there is no topping table; no topping is dropped");
        return;
    }
    Ref<ToppingBase> original = config->Get(type);
    if (!original) return; // the table has logged it
    const Vector3 from = _pointSpawn ? _pointSpawn->position() : transform()->position();
    const float x = DrawIncluded(_rangeXSpawn.x, _rangeXSpawn.y);
    ToppingBase* topping = Instantiate(original.get(), gameObject());
    if (!topping) return;
    topping->transform()->setPosition({x, from.y, from.z});
    const float r = DrawIncluded(-180.0f, 180.0f);
    topping->transform()->setRotation(Quaternion::Euler(0.0f, 0.0f, r));
    _toppings.push_back(topping);
}

void ToppingController::ClearTopping() {
    for (const Ref<ToppingBase>& t : _toppings)
        if (ToppingBase* topping = t.get()) Object::Destroy(topping->gameObject());
    _toppings.clear();
}

void ToppingController::DestroyTopping(ToppingBase* toppingBase) {
    if (IsNone(toppingBase)) return;
    _toppings.erase(std::remove_if(_toppings.begin(), _toppings.end(),
                                   [&](const Ref<ToppingBase>& t) { return t.get() == toppingBase; }),
                    _toppings.end());
    Object::Destroy(toppingBase->gameObject());
}
