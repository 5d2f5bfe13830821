#pragma once
// The recipe list: pages of recipe tiles, filled from the recipe table the first time it shows.
#include <vector>

#include "engine/core/Object.h"
#include "ui/PanelBase.h"

class UIItemCocktail;

class PanelSelectCocktail : public PanelBase {
    ENGINE_COMPONENT(PanelSelectCocktail)
public:
    // Scene data: the tiles in page order.
    std::vector<engine::Ref<UIItemCocktail>> _uIItemCocktails;

    void Start() override;
    void InitUI();
    void OnChangePage();
    void Back_OnClick();
};
