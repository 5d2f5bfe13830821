/*
 * Deactivates a colliding drop through its own particle component; objects without that component
 * are left as they are.
 */
#include "debug/DeleteParticles.h"

#include "engine/core/SceneObject.h"

#include "engine/physics/Collision2D.h"
#include "liquid/MetaballParticleClass.h"

void DeleteParticles::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject) return;
    if (auto* drop = c.gameObject->GetComponent<MetaballParticleClass>()) drop->setActive(false);
}
