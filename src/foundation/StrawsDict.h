#pragma once
// The straws table: the data asset of each straws type.
#include "foundation/SerializedDictionary.h"

// Defined with the item tables as a scoped enumeration over int (`enum class TypeStraws`);
// declared here by its underlying type so the table does not depend on them.
enum class TypeStraws : int;
class StrawsInfoSO;

class StrawsDict : public SerializedDictionary<TypeStraws, StrawsInfoSO*> {};
