/*
 * Looks toppings up in the scene-filled table; a type missing from it is logged and comes back as
 * an empty reference, so callers must test the result.
 */
#include "gameplay/ToppingConfig.h"

#include <string>

#include "engine/core/Debug.h"
#include "gameplay/TableKeys.h"

std::vector<TypeTopping> ToppingConfig::GetAllTypes() const {
    return TableKeys(_toppingDict);
}

engine::Ref<ToppingBase> ToppingConfig::Get(TypeTopping type) const {
    auto it = _toppingDict.find(type);
    if (it == _toppingDict.end()) {
        engine::Debug::LogError("ToppingConfig: the topping table has no topping " +
                                std::to_string(static_cast<int>(type)));
        return {};
    }
    return it->second;
}
