#pragma once
// One pooled liquid drop: a small circle body with a sprite, a trail and an optional glow child.
//
// While in use it reports itself to the effect quad (when some camera sees its sprite), keeps its speed
// within limits, optionally shrinks and blends its colour with its neighbours, ages, and goes back to the
// pool when its lifetime runs out or when it touches the ground zone.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
class TrailRenderer;
} // namespace engine

namespace Brimflow {
class Brimflow_Spawner;
}

class MetaballParticleClass : public engine::Behaviour {
    ENGINE_COMPONENT(MetaballParticleClass)
public:
    // The object that Active switches on and off (the drop's own object on the template).
    engine::Ref<engine::SceneObject> MObject;
    float LifeTime = 0.0f;
    engine::Ref<Brimflow::Brimflow_Spawner> SpawnerParent;
    bool witinTarget = false;
    engine::Vector2 Editor_Velocity{0, 0};
    engine::Vector2 Velocity_Limiter_X{0, 0};
    engine::Vector2 Velocity_Limiter_Y{0, 0};
    bool ScaleDown = false;
    float endSize = 0.0f;
    bool BlendingColor = false;
    engine::Ref<engine::SpriteRenderer> glowSP;

    // In use: poured and not yet returned.
    bool Active() const { return _active; }
    void setActive(bool v);

    void SetColor(engine::Color c);
    void SetFreeze(bool _val);
    bool GetFreeze() const { return _isFreeze; }
    void SetHighDensity(bool _val);
    void removeGlow();
    void ScaleItDown();
    void ScaleDownPerform();
    void VelocityLimiter();
    void Blend();

    // The drop's own components (looked up when it first becomes active, or on first use).
    engine::Rigidbody2D* body();
    engine::CircleCollider2D* circle();
    engine::TrailRenderer* trail();
    engine::SpriteRenderer* sprite();
    float age() const { return delta; }
    bool scaleDownIsPerforming() const { return ScaleDownIsPerforming; }

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void LookUpComponents();

    bool _active = false;
    bool _isFreeze = false;
    float delta = 0.0f;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CircleCollider2D> cc;
    engine::Ref<engine::TrailRenderer> tr;
    engine::Ref<engine::SpriteRenderer> sr;
    bool _lookedUp = false;
    // Result buffer of the neighbour query.
    std::vector<engine::Collider2D*> Contacts;
    float deltaSimul = 0.0f;
    float fixedDeltaSimul = 0.0f;
    float wakeUpTime = 0.0f;
    engine::Vector3 pos_aux{};
    bool ScaleDownIsPerforming = false;
    int breathFrames = 6;
    int framesCount = 0;
};
