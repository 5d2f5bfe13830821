#pragma once
// The glass table: the glass object of each glass type (each glass object carries its GlassInfoSO).
#include <vector>

#include "engine/core/Object.h"
#include "foundation/GlassDict.h"
#include "foundation/Singleton.h"
#include "gameplay/TypeGlass.h"

class GlassConfig : public Singleton<GlassConfig> {
    ENGINE_COMPONENT(GlassConfig)
public:
    // Scene data: fill keyData and valueData, then call OnAfterDeserialize().
    GlassDict _glassDict;

    // The glass types in table order, as a new list.
    std::vector<TypeGlass> GetAll() const;
    // The glass object of that type; none (with an error) when the table lacks it.
    engine::Ref<GlassBase> Get(TypeGlass typeGlass) const;
};
