#pragma once
// The topping table: the topping template of each topping type.
#include "engine/core/Object.h"
#include "foundation/SerializedDictionary.h"

// Defined with the item tables as a scoped enumeration over int (`enum class TypeTopping`);
// declared here by its underlying type so the table does not depend on them.
enum class TypeTopping : int;
class ToppingBase;

class ToppingDict : public SerializedDictionary<TypeTopping, engine::Ref<ToppingBase>> {};
