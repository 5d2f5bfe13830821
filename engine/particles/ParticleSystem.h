#pragma once
// A particle effect: an emitter that lets out small sprites over a duration (once or looping), each
// living for the start lifetime, moving at the start speed, drawn at the start size and tinted by the
// start colour times the colour over its life. Particles live in a fixed store of maxParticles slots,
// sized when the system plays, so emitting and simulating never allocate.
//
//   auto* ps = obj->AddComponent<engine::ParticleSystem>();   // adds its ParticleSystemRenderer
//   ps->main.duration = 1; ps->main.loop = false; ps->emission.bursts = {{0, 20}};
//   ps->Play();
//
// It runs on the frame clock (scaled delta, in Update) and is drawn by the ParticleSystemRenderer on the
// same object. Settings that make no sense (a duration or lifetime of zero or less, a negative rate or
// burst) are logged once per Play with the object's name and read as the nearest sensible value.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;
class ParticleSystemRenderer;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 0;
};

struct Particle {
    Vector3 position; // local or world, as the simulation space says
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f; // degrees
    Color startColor = Color::white();
};

// The colour over a particle's life: from `start` to `end`, multiplied into the start colour.
struct ParticleSystemLook {
    bool colorOverLifetimeEnabled = false;
    Color start = Color::white();
    Color end = Color::white();
};

class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem)
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        // Speed: uniform between the two (equal by default).
        float startSpeedMin = 5.0f;
        float startSpeedMax = 5.0f;
        float startSizeMin = 1.0f;
        float startSizeMax = 1.0f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f; // times (0, -9.81)
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    } main;
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles a second
        std::vector<ParticleBurst> bursts;
    } emission;
    // Where particles start and which way they go: from a point or a circle of `radius`, along the
    // object's up direction spread over `angle` degrees on either side (180: every direction).
    struct ShapeModule {
        float radius = 0.0f;
        float angle = 25.0f;
    } shape;
    ParticleSystemLook colorOverLifetime;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause();
    // Removes every live particle (emission goes on when playing).
    void Clear();
    // Emits `count` particles now, whatever the emission settings.
    void Emit(int count);
    // Playing or paused and not finished, or some particle still alive.
    bool IsAlive() const;
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particleCount() == 0; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return count_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Advances by `seconds` as if that much frame time had passed (tools, tests, pre-warming).
    void Simulate(float seconds);

    const Particle* particles() const { return store_.data(); }
    // Slots in the store (the memory set aside: maxParticles as of the last Play or Emit).
    std::size_t capacity() const { return store_.size(); }
    // The colour a particle is drawn with now: its start colour times the colour over its life.
    Color ColorOf(const Particle& p) const;
    // Where a particle is in the world.
    Vector3 WorldPosition(const Particle& p) const;
    // World-space box around the live particles.
    Bounds ParticleBounds() const;
    // The picture of each particle (null: a soft round dot of its own).
    std::shared_ptr<Sprite> sprite;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Advance(float dt);
    void EmitOne();
    void CheckSettings();
    // Sizes the store to maxParticles (at Play and Emit; never while particles are being simulated).
    void FitStore();
    float Duration() const;
    float Lifetime() const;

    std::vector<Particle> store_;
    int count_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::vector<bool> burstDone_;
    bool settingsLogged_ = false;
};

} // namespace engine
