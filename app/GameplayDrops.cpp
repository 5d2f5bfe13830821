#include "GameplayDrops.h"

#include "GameplayWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/Tag.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace app {

std::shared_ptr<engine::SceneObject> MakeGameDropTemplate(bool trail) {
    std::shared_ptr<engine::SceneObject> t = engine::SceneObject::CreateDetached("Drop");
    t->setLayer(kDropLayer);
    auto* drop = t->AddComponent<MetaballParticleClass>();
    drop->MObject = t.get();
    drop->endSize = 0.2f;
    drop->Velocity_Limiter_X = {-12, 12};
    drop->Velocity_Limiter_Y = {-12, 12};
    t->AddComponent<engine::Rigidbody2D>();
    t->AddComponent<engine::CircleCollider2D>()->setRadius(kDropRadius / kDropScale);
    auto* sr = t->AddComponent<engine::SpriteRenderer>();
    // 64 pixels over 0.24 units: the soft disc reaches 0.12 units from the centre (times the emitter's
    // scale), the margin the drop asks of the effect quad; the body is smaller, so neighbouring discs
    // overlap and merge.
    sr->sprite = engine::Sprite::Load("sprites/liquid/drop.svg", 64.0f / 0.24f);
    if (trail) t->AddComponent<engine::TrailRenderer>()->minVertexDistance = 0.05f;
    return t;
}

std::shared_ptr<engine::PhysicsMaterial2D> MakeGameLiquidMaterial() {
    return std::make_shared<engine::PhysicsMaterial2D>(0.0f, 0.0f);
}

void ConfigureGameEmitter(Brimflow::Brimflow_Spawner& e, engine::SceneObject* dropTemplate,
                          engine::PhysicsMaterial2D* liquidMaterial,
                          std::shared_ptr<engine::Material> material) {
    using Style = Brimflow::Brimflow_Spawner::EnumTypes;
    e.DropObject = dropTemplate;
    e.ParticlesTag = Tag::Water;
    e.BrimflowType = Style::Regular;
    e.WaterMaterial = std::move(material);
    e.SimulateOnAwake = false;
    e.LifeTime = 0.0f; // drops stay until they reach the ground zone
    // Below a millisecond the pouring routine waits one frame between drops: 60 drops a second, the
    // most it pours (0 would take the instant path and pour the whole pool at once).
    e.DelayBetweenParticles = 0.0005f;
    // One drop a frame leaves the mouth a drop diameter below the last (12 units/s = 0.2 a frame), so
    // the stream does not start out overlapping and burst apart.
    e.Speed = 12.0f;
    // The stream wavers a little, so it spreads where it lands instead of stacking up.
    e.SpeedSpread = 0.3f;
    e.size = kDropScale;
    e.ColliderSize = kDropRadius / kDropScale;
    // Drops of slightly different sizes: a pile of them flows level instead of locking in rows.
    e.ColliderSizeSpread = 0.15f;
    e.SpeedLimiterX = {-12, 12};
    e.SpeedLimiterY = {-12, 12};
    e.TrailStartSize = 0.14f;
    e.TrailEndSize = 0.06f;
    e.TrailDelay = 0.05f;
    e.PhysicMat = liquidMaterial;
    e.GravityScale = kLiquidGravityScale;
    e.Blending = false;
    // A pale rim on every colour (the emitter's own default is a blue one).
    e.StrokeColor = engine::Color(1.0f, 1.0f, 1.0f, 0.85f);
    // Round drops look the same turned: keeping them upright keeps their sprites on the fast path.
    e.FreezeRotation = true;
}

} // namespace app
