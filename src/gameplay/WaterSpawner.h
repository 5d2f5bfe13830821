#pragma once
// One colour button: holding it pours its colour from its own emitter, with the pouring sound and a light
// haptic pulse every other frame; any pointer release anywhere stops the pour.
#include "audio/AudioCueKey.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Brimflow {
class Brimflow_Spawner;
}
namespace engine {
class Image;
class Transform;
} // namespace engine

class WaterSpawner : public engine::Behaviour {
    ENGINE_COMPONENT(WaterSpawner)
public:
    // Scene data (references inside the button template).
    engine::Ref<Brimflow::Brimflow_Spawner> _spawner;
    engine::Ref<engine::Image> _imgColor;

    // Tints the button and its liquid, sizes the emitter's pool to its share of the drop budget and
    // builds it without pouring.
    void Init(engine::Color color);
    // Bound to the button's press and release.
    void OnPointerDown();
    void OnPointerUp();
    // No drop of the pool is in play / every drop of the pool is in play.
    bool IsClear() const;
    bool IsFull() const;

    void StartSpawn();
    void StopSpawning();
    void ClearWater();
    void SetParentWater(engine::Transform* parent);

    bool isPress() const { return _isPress; }
    AudioCueKey audioCueKey() const { return _audioCueKey; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The drop budget shared by every colour of a game.
    static constexpr int kTotalDrops = 1000;
    static int DropCountFor(int buttons);

private:
    AudioCueKey _audioCueKey;
    bool _isPress = false;
};
