#pragma once
// The topping table: the topping template of each topping type.
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "foundation/ToppingDict.h"
#include "gameplay/TypeTopping.h"

class ToppingConfig : public Singleton<ToppingConfig> {
    ENGINE_COMPONENT(ToppingConfig)
public:
    // Scene data: fill keyData and valueData, then call OnAfterDeserialize().
    ToppingDict _toppingDict;

    // The topping types in table order, as a new list.
    std::vector<TypeTopping> GetAllTypes() const;
    // The template of that type; none (with an error) when the table lacks it.
    engine::Ref<ToppingBase> Get(TypeTopping type) const;
};
