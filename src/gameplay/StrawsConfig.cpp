/*
 * Looks straws data up by type in the table filled from the scene. An unknown type gives null, so
 * callers must test the pointer before using it.
 */
#include "gameplay/StrawsConfig.h"

#include <string>

#include "engine/core/Debug.h"
#include "gameplay/TableKeys.h"

std::vector<TypeStraws> StrawsConfig::GetAll() const {
    return TableKeys(_strawsDict);
}

StrawsInfoSO* StrawsConfig::Get(TypeStraws typeStraws) const {
    auto it = _strawsDict.find(typeStraws);
    if (it == _strawsDict.end()) {
        engine::Debug::LogError("StrawsConfig: the straws table has no straws " +
                                std::to_string(static_cast<int>(typeStraws)));
        return nullptr;
    }
    return it->second;
}
