/*
 * Runs one borrowed effect from placement to return as a coroutine, with helpers that walk its
 * object tree to stop the emitters and count live particles. The Ref is tested again after each
 * wait, because the effect may have been destroyed meanwhile.
 */
#include "debug/PoolTesterRoutines.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace demo {

engine::Vector3 InsideSphere(float radius) {
    // Draws points in the cube from -1 to 1 until one lies in the unit ball, which keeps the
    // density even: (0.9, 0.9, 0) has squared length 1.62 and is drawn again.
    for (;;) {
        engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p * radius;
    }
}

namespace {
// The effect and every effect below it.
void ForEach(engine::SceneObject* o, void (*f)(engine::ParticleSystem&)) {
    if (!o) return;
    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) f(*ps);
    for (const auto& c : o->children())
        ForEach(c.get(), f);
}
int LiveParticles(engine::SceneObject* o) {
    if (!o) return 0;
    int n = 0;
    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) n += ps->particleCount();
    for (const auto& c : o->children())
        n += LiveParticles(c.get());
    return n;
}
} // namespace

engine::Routine PlayAndReturn(engine::Ref<engine::ParticleSystem> particle, ParticlePoolSO* pool) {
    if (!particle) co_return;
    particle->transform()->setPosition(InsideSphere(5));
    particle->Play();
    co_await engine::Wait::Seconds(particle->main.duration);
    if (!particle) co_return;
    // Live particles may finish; the loop below waits for the whole tree's count to reach zero.
    ForEach(particle->gameObject(),
            [](engine::ParticleSystem& p) { p.Stop(engine::ParticleSystemStopBehavior::StopEmitting); });
    while (particle && LiveParticles(particle->gameObject()) > 0)
        co_await engine::Wait::NextFrame();
    if (particle && pool) pool->Return(particle.get());
}

} // namespace demo
