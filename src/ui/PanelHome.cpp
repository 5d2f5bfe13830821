/*
 * Each button selects its mode first, then swaps screens, and ends with the click feedback and an
 * interstitial request. Drink and DIY lead to the recipe list, while Buffet goes straight to the
 * in-game screen. A missing controller or UI manager skips only its own part.
 */
#include "ui/PanelHome.h"

#include "gameplay/GamePlayController.h"
#include "ui/ClickFeedback.h"
#include "ui/PanelInGame.h"
#include "ui/PanelSelectCocktail.h"
#include "ui/UIManager.h"

void PanelHome::Play_OnClick() {
    if (GamePlayController* game = GamePlayController::I()) game->SelectMode(TypeMode::Drink);
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelHome>();
        ui->Show<PanelSelectCocktail>();
    }
    PlayClickFeedback();
    RequestInterstitial("play");
}

void PanelHome::DIY_OnClick() {
    if (GamePlayController* game = GamePlayController::I()) game->SelectMode(TypeMode::DIY);
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelHome>();
        ui->Show<PanelSelectCocktail>();
    }
    PlayClickFeedback();
    RequestInterstitial("diy");
}

void PanelHome::Buffet_OnClick() {
    GamePlayController* game = GamePlayController::I();
    if (game) game->SelectMode(TypeMode::Buffet);
    if (UIManager* ui = UIManager::I()) {
        ui->Hide<PanelHome>();
        ui->Show<PanelInGame>();
    }
    // Buffet passes no recipe list, so the game is initialised here, after the mode is set and the
    // in-game screen has been requested.
    if (game) game->Init();
    PlayClickFeedback();
    RequestInterstitial("buffet");
}
