#pragma once
// The recipes, in the order the selection screen lists them.
#include <vector>

#include "foundation/Singleton.h"

class CocktailInfoSO;

class CocktailConfig : public Singleton<CocktailConfig> {
    ENGINE_COMPONENT(CocktailConfig)
public:
    // Scene data.
    std::vector<CocktailInfoSO*> _cocktailInfos;

    const std::vector<CocktailInfoSO*>& CocktailInfos() const { return _cocktailInfos; }
};
