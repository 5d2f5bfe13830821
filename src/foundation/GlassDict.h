#pragma once
// The glass table: the glass object of each glass type.
#include "engine/core/Object.h"
#include "foundation/SerializedDictionary.h"

// Defined with the item tables as a scoped enumeration over int (`enum class TypeGlass`);
// declared here by its underlying type so the table does not depend on them.
enum class TypeGlass : int;
class GlassBase;

class GlassDict : public SerializedDictionary<TypeGlass, engine::Ref<GlassBase>> {};
