/*
 * Mirrors the coin count on a label. The start writes it plainly and channel events animate it;
 * both read the count afresh, from the game manager or else the save data, and leave it as the
 * start of the next count.
 */
#include "ui/UIMoneyBoard.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/VoidEventChannelSO.h"
#include "startup/DataManager.h"
#include "startup/GamePlayManager.h"

namespace {

int64_t CurrentCoins() {
    if (GamePlayManager* game = GamePlayManager::I()) return game->COIN();
    if (DataManager* data = DataManager::I()) return data->saveData().Coin;
    return 0;
}

} // namespace

void UIMoneyBoard::OnEnable() {
    if (_onChangeCoin) _onChangeCoin->OnEventRaised.Add<&UIMoneyBoard::OnUpdateCoin>(this);
}

void UIMoneyBoard::OnDisable() {
    if (_onChangeCoin) _onChangeCoin->OnEventRaised.Remove<&UIMoneyBoard::OnUpdateCoin>(this);
}

void UIMoneyBoard::Start() {
    UpdateText(false);
}

void UIMoneyBoard::OnUpdateCoin() {
    UpdateText(true);
}

void UIMoneyBoard::UpdateText(bool isAnim) {
    const int64_t coins = CurrentCoins();
    const auto shown = static_cast<int32_t>(coins);
    if (isAnim) {
        // The second yoyo loop brings the coin back; a single loop would leave it enlarged.
        if (engine::Transform* coin = _coinObject.get())
            engine::Tweens::Scale(coin, engine::Vector3::one() * 1.15f, 0.15f)
                .SetLoops(2, engine::LoopType::Yoyo);
        // The tween can outlive the label, so its callback holds a reference it can test instead
        // of a raw pointer.
        engine::Ref<engine::Text> label = _tmp;
        engine::Tweens::Value<int>(_oldCoin, shown, 1.0f, [label](const int& v) {
            if (engine::Text* t = label.get()) t->setText(std::to_string(v));
        }).SetTarget(this);
    } else if (engine::Text* t = _tmp.get()) {
        t->setText(std::to_string(coins));
    }
    // Stored at once, not when the tween ends: after a change from 100 to 150, the next change
    // counts from 150 even if the label has not got there yet.
    _oldCoin = shown;
}

void UIMoneyBoard::CheatCoin() {
    GamePlayManager* game = GamePlayManager::I();
    if (!game) {
        engine::Debug::LogWarning("UIMoneyBoard: no GamePlayManager is loaded; no coins added");
        return;
    }
    game->setCOIN(game->COIN() + 10000);
}
