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

// Collider radius of one drop in the world, in world units (on average: each poured drop is up to 15%
// larger or smaller, see ConfigureGameEmitter). Drops are the template (collider radius
// kDropRadius / kDropScale, a soft disc reaching 0.12 units) scaled by kDropScale; their size sets how
// many drops fill a glass, and with it the glasses' fill lines (app/GlassShapes.h).
constexpr float kDropScale = 2.0f;
constexpr float kDropRadius = 0.1f;
// The liquid falls under four times the world's gravity. The world is about a metre to a unit, so a
// glass is a metre or more across, and a liquid that size takes seconds to slosh level after a tilt; at
// four times the pull it runs as fast as one a quarter that size (times go with the square root of
// size over gravity).
constexpr float kLiquidGravityScale = 4.0f;

// The drop template (a detached object tree): MetaballParticleClass, Rigidbody2D, CircleCollider2D,
// SpriteRenderer and, with `trail`, TrailRenderer on the drop layer.
std::shared_ptr<engine::SceneObject> MakeGameDropTemplate(bool trail = true);

// The drops' physics material: no friction, no bounce, so the liquid flows and levels.
std::shared_ptr<engine::PhysicsMaterial2D> MakeGameLiquidMaterial();

// Everything of an emitter but its colour and drop count: the drop template and material, tag "Water"
// on the drops, no pouring on start, drops that never expire, trails on, the game's style.
void ConfigureGameEmitter(Brimflow::Brimflow_Spawner& emitter, engine::SceneObject* dropTemplate,
                          engine::PhysicsMaterial2D* liquidMaterial,
                          std::shared_ptr<engine::Material> material);

} // namespace app
