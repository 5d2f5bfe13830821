/*
 * Links a recipe tile to the gameplay controller: Init keeps the recipe, and a tap hands that same
 * pointer over for selection.
 */
#include "ui/UIItemCocktail.h"

#include "engine/ui/Image.h"
#include "gameplay/CocktailInfoSO.h"
#include "gameplay/GamePlayController.h"
#include "ui/ClickFeedback.h"

void UIItemCocktail::Init(CocktailInfoSO* infoSO) {
    _infoSO = infoSO;
    if (_imgIcon && infoSO) _imgIcon->sprite = infoSO->Icon;
}

void UIItemCocktail::Select_OnClick() {
    if (GamePlayController* game = GamePlayController::I()) game->SelectCocktail(_infoSO);
    PlayClickFeedback();
}
