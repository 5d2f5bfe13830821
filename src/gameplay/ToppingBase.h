#pragma once
// A fruit piece or an ice cube: it sounds on its first touch of the glass and of the liquid, lets liquid
// landing on top of it through for a moment (fruit sinks on, ice rises at one unit a second), rides the
// belt while it is on it, and is taken away by the ground zone below the glass.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class ToppingInfoSO;

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

class ToppingBase : public engine::Behaviour {
    ENGINE_COMPONENT(ToppingBase)
public:
    // How long a topping must exist before liquid landing on it can pass through.
    static constexpr float kPassThroughAfter = 2.5f;
    // How far above the topping's centre a drop must be to count as landing on top.
    static constexpr float kFromAboveMargin = 0.25f;
    // How long liquid passes through after the last drop that landed on top.
    static constexpr float kPassThroughTime = 0.5f;

    // Scene data: the topping's data asset.
    ToppingInfoSO* _infoSO = nullptr;
    // Scene data: the layer the topping moves to while liquid passes through it, one that does not
    // collide with the drops, so the glass still holds it. -1: the collider turns into a trigger instead,
    // and then nothing holds it, not even the glass's bottom.
    int _layerPassLiquid = -1;
    ToppingInfoSO* InfoSO() const { return _infoSO; }

    // Rides from startPoint to endPoint in `time` seconds at an even pace; destroyed on arrival.
    void StartMove(engine::Vector3 startPoint, engine::Vector3 endPoint, float time);
    // Leaves the belt and falls: parented under the glass.
    void Drop();
    // Rides the belt: kinematic, deaf to collisions.
    void SpawnInConveyor();
    // Destroyed when still on the belt.
    void StopConveyor();

    bool isInConveyor() const { return _isInConveyor; }
    bool isIce() const { return _isIce; }
    bool isWaterInUp() const { return _isWaterInUp; }
    // Still above its glass's mouth on the way in: the streams pouring into the glass pass through it.
    bool isFallingIn() const { return _isFallingIn; }
    // Liquid passes through it now (on the pass layer, or a trigger).
    bool isPassingLiquid() const;
    bool isPlayedSoundGlass() const { return _isPlayedSoundGlass; }
    bool isPlayedSoundWater() const { return _isPlayedSoundWater; }
    float timeCreate() const { return _timeCreate; }
    engine::Rigidbody2D* rigidbody2D() const;
    engine::Collider2D* collider2D() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine IE_WaterInUp();
    void SetPassLiquid(bool pass);
    void BeginFallIn();
    // The world height below which a falling topping is in its glass: the current glass's mouth.
    static float MouthHeight();

    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::Collider2D> _collider2D;
    bool _isPlayedSoundGlass = false;
    bool _isPlayedSoundWater = false;
    bool _isInConveyor = false;
    bool _isIce = false;
    bool _isWaterInUp = false;
    bool _isFallingIn = false;
    float _fallInMouthY = 0.0f; // the glass's mouth when the fall began
    float _timeCreate = 0.0f;
    int _layerBeforePass = -1;
};
