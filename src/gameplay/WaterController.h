#pragma once
// The colour buttons of the current game: builds one per colour in the pager, and drives all their
// emitters together (automatic pouring, stopping, emptying, re-parenting the liquid, the empty test).
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

class UIWaterContain;
class WaterSpawner;

namespace engine {
class Transform;
}

class WaterController : public Singleton<WaterController> {
    ENGINE_COMPONENT(WaterController)
public:
    // Scene data.
    engine::Ref<WaterSpawner> _waterSpawmerTemplate; // the colour-button template (carries its emitter)
    engine::Ref<UIWaterContain> _waterContain;
    std::vector<engine::Color> _allColors; // every colour (the buffet pours them all)

    void Init(const std::vector<engine::Color>& waterColors);
    void InitAll();
    // Every colour starts pouring, each from its spout of the automatic fill's stack (PourSpout).
    void AutoSpawn();
    // Every colour stops; the spouts go back to their places for pouring by hand.
    void StopSpawn();
    void ClearWater();
    void RemoveWater();
    // False until the first Init; then true when no drop of any colour is in play.
    bool IsClearAll() const;
    void SetParentWater(engine::Transform* parent);
    int GetWaterCount() const;
    // How long the automatic fill pours with `buttons` colours: (int)(1000 / N) ms, together about a
    // second's worth of drops.
    static int AutoFillMs(int buttons);

    // The button's place in colour order, or -1.
    int IndexOf(const WaterSpawner* spawner) const;
    // The buttons of the current game (empty before the first Init).
    std::vector<WaterSpawner*> waterSpawners() const;

private:
    std::optional<std::vector<engine::Ref<WaterSpawner>>> _waterSpawners;
};
