/*
 * Each handler looks up its manager at the click and plays the feedback even when there is none.
 * Reset does not hide the panel itself, and only Home requests an interstitial.
 */
#include "ui/PanelSetting.h"

#include "gameplay/GamePlayController.h"
#include "gameplay/GlassController.h"
#include "ui/ClickFeedback.h"
#include "ui/UIManager.h"

void PanelSetting::Close_OnClick() {
    if (UIManager* ui = UIManager::I()) ui->Hide<PanelSetting>();
    PlayClickFeedback();
}

void PanelSetting::Reset_OnClick() {
    if (GlassController* glass = GlassController::I()) glass->ResetGlass();
    PlayClickFeedback();
}

void PanelSetting::Home_OnClick() {
    if (GamePlayController* game = GamePlayController::I()) game->ReloadGame();
    PlayClickFeedback();
    RequestInterstitial("home");
}
