/*
 * Start borrows the whole batch first, then starts one coroutine per effect, so the plays overlap
 * and each returns its own effect to _pool.
 */
#include "debug/PoolTester.h"

#include "engine/core/SceneObject.h"

#include "debug/PoolTesterRoutines.h"
#include "engine/core/Debug.h"

void PoolTester::Start() {
    if (!_pool) {
        engine::Debug::LogWarning("PoolTester: no pool set on " + gameObject()->name());
        return;
    }
    for (engine::ParticleSystem* p : _pool->Request(10))
        StartCoroutine(DoParticleBehaviour(p));
}

engine::Routine PoolTester::DoParticleBehaviour(engine::ParticleSystem* particle) {
    return demo::PlayAndReturn(particle, _pool);
}
