#pragma once
// What both pool testers do with a particle effect they were lent: play it at a random spot within 5
// units of the origin for its duration, stop it and wait for its last particles, then give it back.
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/ParticlePoolSO.h"

namespace demo {

engine::Routine PlayAndReturn(engine::Ref<engine::ParticleSystem> particle, ParticlePoolSO* pool);
// A uniformly random point inside a sphere.
engine::Vector3 InsideSphere(float radius);

} // namespace demo
