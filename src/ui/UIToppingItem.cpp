/*
 * Shows one topping's icon and, on a tap, spawns that topping and asks for an interstitial. Init
 * has to run first, or the tap spawns ananas.
 */
#include "ui/UIToppingItem.h"

#include "engine/ui/Image.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/ToppingConfig.h"
#include "gameplay/ToppingController.h"
#include "gameplay/ToppingInfoSO.h"
#include "ui/ClickFeedback.h"

void UIToppingItem::Init(TypeTopping type) {
    _typeTopping = type;
    ToppingBase* topping = ToppingConfig::I() ? ToppingConfig::I()->Get(type).get() : nullptr;
    ToppingInfoSO* info = topping ? topping->InfoSO() : nullptr;
    // A type without a table entry clears the old picture.
    if (_imgIcon) _imgIcon->sprite = info ? info->Icon : nullptr;
}

void UIToppingItem::Select_OnClick() {
    if (OnSelectTopping) OnSelectTopping.Invoke();
    if (ToppingController* toppings = ToppingController::I()) toppings->Spawn(_typeTopping);
    RequestInterstitial("select_topping");
}
