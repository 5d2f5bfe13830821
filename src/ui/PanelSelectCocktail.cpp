/*
 * Pairs tiles with recipes by index and handles page changes and the way back home. With 10 tiles
 * and 8 recipes, tiles 0 to 7 are filled and 8 and 9 hidden; recipes beyond the last tile are left
 * out.
 */
#include "ui/PanelSelectCocktail.h"

#include "engine/core/SceneObject.h"
#include "gameplay/CocktailConfig.h"
#include "ui/ClickFeedback.h"
#include "ui/PanelHome.h"
#include "ui/UIItemCocktail.h"
#include "ui/UIManager.h"

void PanelSelectCocktail::Start() {
    InitUI();
}

void PanelSelectCocktail::InitUI() {
    CocktailConfig* config = CocktailConfig::I();
    // Without a config the count is 0, so every tile is hidden and the loop never touches the null
    // pointer.
    const std::size_t recipes = config ? config->CocktailInfos().size() : 0;
    for (std::size_t i = 0; i < _uIItemCocktails.size(); ++i) {
        UIItemCocktail* item = _uIItemCocktails[i].get();
        // An empty slot still uses up its index, so the recipe at that position is not shown.
        if (!item) continue;
        if (i < recipes)
            item->Init(config->CocktailInfos()[i]);
        else
            item->gameObject()->SetActive(false);
    }
}

void PanelSelectCocktail::OnChangePage() {
    RequestInterstitial("change_page");
}

void PanelSelectCocktail::Back_OnClick() {
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelSelectCocktail>();
        ui->Show<PanelHome>();
    }
    PlayClickFeedback();
}
