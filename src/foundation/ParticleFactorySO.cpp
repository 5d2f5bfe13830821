/*
 * Each call builds a separate scene object and hands back only its component.
 */
#include "foundation/ParticleFactorySO.h"

#include "engine/core/SceneObject.h"

engine::ParticleSystem* ParticleFactorySO::Create() {
    return engine::SceneObject::Create("ParticleSystem")->AddComponent<engine::ParticleSystem>();
}
