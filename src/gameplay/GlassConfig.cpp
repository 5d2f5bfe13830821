/*
 * Looks glass objects up by type in the table filled from the scene. An unknown type gives an
 * empty reference, so callers must test the result before using it.
 */
#include "gameplay/GlassConfig.h"

#include <string>

#include "engine/core/Debug.h"
#include "gameplay/TableKeys.h"

std::vector<TypeGlass> GlassConfig::GetAll() const {
    return TableKeys(_glassDict);
}

engine::Ref<GlassBase> GlassConfig::Get(TypeGlass typeGlass) const {
    auto it = _glassDict.find(typeGlass);
    if (it == _glassDict.end()) {
        engine::Debug::LogError("GlassConfig: the glass table has no glass " +
                                std::to_string(static_cast<int>(typeGlass)));
        return {};
    }
    return it->second;
}
