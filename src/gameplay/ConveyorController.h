#pragma once
// The buffet's belt: while it runs, a new topping rides across above the glass every 2 s, every type of
// the topping table in turn, and a finger held on the belt drops each topping that passes under it.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "foundation/Singleton.h"
#include "gameplay/TypeTopping.h"

class ToppingBase;

namespace engine {
class Transform;
}

class ConveyorController : public Singleton<ConveyorController> {
    ENGINE_COMPONENT(ConveyorController)
public:
    // The time a topping takes from one end of the belt to the other, and the gap between two.
    static constexpr float kRideSeconds = 10.0f;
    static constexpr int kSpawnIntervalMs = 2000;

    // Scene data.
    int _layerTopping = 0;                    // layer mask a touch can hit
    engine::Ref<engine::SceneObject> _render; // the belt's picture, shown while it runs
    engine::Ref<engine::Transform> _contain;  // parent of the riding toppings
    engine::Ref<engine::Transform> _startPos; // where a topping gets on
    engine::Ref<engine::Transform> _endPos;   // where it gets off (and is destroyed)

    // Starts the belt on its upper line, or 1.4 lower for the short Glass_0.
    void StartConveyor(bool isGlassZero);
    // Stops the belt: the riding toppings go, the dropped ones stay in the glass.
    void StopConveyor();

    bool isActive() const { return _isActive; }
    TypeTopping curTopping() const { return _curTopping; }
    // The toppings put on the belt since the last stop (destroyed ones read none).
    const std::vector<engine::Ref<ToppingBase>>& toppings() const { return _toppings; }

    void Update() override;
    void OnDisable() override;

private:
    engine::Task Task_SpawnTopping();
    void CancelSpawner();

    TypeTopping _curTopping = TypeTopping::krasnaya_smorodina;
    std::shared_ptr<engine::CancellationTokenSource> _cts;
    std::vector<engine::Ref<ToppingBase>> _toppings;
    bool _isActive = false;
};
