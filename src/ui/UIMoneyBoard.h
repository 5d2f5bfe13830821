#pragma once
// Shows the player's coins. It starts with the count as it is; each change announced on the coin channel
// (while the board is enabled) pulses the coin picture to 1.15 times and back in 0.3 s and counts the
// label up from the last count shown to the new one in 1 s.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class VoidEventChannelSO;

namespace engine {
class Text;
class Transform;
} // namespace engine

class UIMoneyBoard : public engine::Behaviour {
    ENGINE_COMPONENT(UIMoneyBoard)
public:
    // Scene data.
    engine::Ref<engine::Text> _tmp;
    engine::Ref<engine::Transform> _coinObject;
    VoidEventChannelSO* _onChangeCoin = nullptr; // the channel the game state raises on a coin change

    int32_t oldCoin() const { return _oldCoin; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnUpdateCoin();
    // Debug: 10000 more coins (only an editor binding reaches it).
    void CheatCoin();

private:
    void UpdateText(bool isAnim);
    int32_t _oldCoin = 0;
};
