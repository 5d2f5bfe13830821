/*
 * Binds a tile to one straw type; a tap announces the pick, changes the straw and requests an
 * interstitial.
 */
#include "ui/UIStrawsItem.h"

#include "engine/ui/Image.h"
#include "gameplay/GlassController.h"
#include "gameplay/StrawsConfig.h"
#include "gameplay/StrawsInfoSO.h"
#include "ui/ClickFeedback.h"

void UIStrawsItem::Init(TypeStraws type) {
    _typeStraws = type;
    StrawsInfoSO* info = StrawsConfig::I() ? StrawsConfig::I()->Get(type) : nullptr;
    // Without a table or an entry the icon is cleared, not left as it was.
    if (_imgIcon) _imgIcon->sprite = info ? info->Icon : nullptr;
}

void UIStrawsItem::Select_OnClick() {
    if (OnStrawsSelect) OnStrawsSelect.Invoke();
    if (GlassController* glasses = GlassController::I()) glasses->ChangeStraw(_typeStraws);
    RequestInterstitial("select_straw");
}
