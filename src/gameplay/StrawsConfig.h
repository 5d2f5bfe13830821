#pragma once
// The straws table: the StrawsInfoSO of each straws type.
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/StrawsDict.h"
#include "gameplay/TypeStraws.h"

class StrawsConfig : public Singleton<StrawsConfig> {
    ENGINE_COMPONENT(StrawsConfig)
public:
    // Scene data: fill keyData and valueData, then call OnAfterDeserialize().
    StrawsDict _strawsDict;

    // The straws types in table order, as a new list.
    std::vector<TypeStraws> GetAll() const;
    // The info of that type; null (with an error) when the table lacks it.
    StrawsInfoSO* Get(TypeStraws typeStraws) const;
};
