/*
 * Run creates a factory and a pool and joins them before prewarming, since the pool gets its
 * effects from the factory. Each lent effect then gets its own coroutine, so Run goes on to move
 * the pool's parent without waiting for them.
 */
#include "debug/LocalPoolTester.h"

#include "debug/PoolTesterRoutines.h"
#include "engine/core/DataAsset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

void LocalPoolTester::Awake() {
    // An object with a parent is left where it is.
    if (!gameObject()->parent()) engine::SceneManager::MoveToPersistent(gameObject());
}

void LocalPoolTester::Start() {
    StartCoroutine(Run());
}

engine::Routine LocalPoolTester::Run() {
    _factory = engine::Assets::Create<ParticleFactorySO>(gameObject()->name() + "Factory");
    _pool = engine::Assets::Create<ParticlePoolSO>(gameObject()->name());
    _pool->SetFactory(_factory);
    _pool->SetParent(transform());
    _pool->Prewarm(_initialPoolSize);
    for (engine::ParticleSystem* p : _pool->Request(2))
        StartCoroutine(DoParticleBehaviour(p));
    co_await engine::Wait::Seconds(2);
    _pool->SetParent(nullptr);
    co_await engine::Wait::Seconds(2);
    _pool->SetParent(transform());
}

engine::Routine LocalPoolTester::DoParticleBehaviour(engine::ParticleSystem* particle) {
    return demo::PlayAndReturn(particle, _pool);
}
