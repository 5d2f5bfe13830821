#pragma once
// The liquid as the game pours it: the drop template and the emitter settings every colour button's
// emitter gets. One place for the numbers the glasses' fill sensors are measured against.
#include <memory>

namespace engine {
class Material;
class PhysicsMaterial2D;
class SceneObject;
} // namespace engine

namespace Brimflow {
class Brimflow_Spawner;
}

namespace app {

// Collider radius of one drop, in world units.
constexpr float kDropRadius = 0.05f;

// The drop template (a detached object tree): MetaballParticleClass, Rigidbody2D, CircleCollider2D,
// SpriteRenderer and TrailRenderer on the drop layer.
std::shared_ptr<engine::SceneObject> MakeGameDropTemplate();

// The drops' physics material: no friction, no bounce, so the liquid flows and levels.
std::shared_ptr<engine::PhysicsMaterial2D> MakeGameLiquidMaterial();

// Everything of an emitter but its colour and drop count: the drop template and material, tag "Water"
// on the drops, no pouring on start, drops that never expire, trails on, the game's style.
void ConfigureGameEmitter(Brimflow::Brimflow_Spawner& emitter, engine::SceneObject* dropTemplate,
                          engine::PhysicsMaterial2D* liquidMaterial, std::shared_ptr<engine::Material> material);

} // namespace app
