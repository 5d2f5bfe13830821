/*
 * Emits and moves particles kept in a store sized to the particle limit, whose first count_ slots
 * are the live ones. Play sets up the clock, the start delay and the burst flags; Update and
 * Simulate then drive Advance, which ages and moves the live particles before it emits new ones
 * through EmitOne. Stopping ends emission but lets live particles run out unless they are cleared
 * too. Bad settings are replaced where they are read, and the settings themselves stay as given.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace engine {

namespace {
constexpr float kMinDuration = 0.05f;
constexpr float kGravity = 9.81f;
} // namespace

ParticleSystem::ParticleSystem() = default;

// A copy keeps the settings and starts without particles (a template's copy plays afresh).
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o), main(o.main), emission(o.emission), shape(o.shape),
      colorOverLifetime(o.colorOverLifetime), sprite(o.sprite) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
    // The check keeps an object that already has a renderer from getting a second one.
    if (gameObject() && !GetComponent<ParticleSystemRenderer>())
        gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::CheckSettings() {
    if (settingsLogged_) return;
    const std::string who =
        "ParticleSystem on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
    std::string problems;
    // Written as a negated comparison so that NaN, which fails every comparison, is reported too.
    if (!(main.duration > 0.0f)) problems += " duration must be above zero (uses 0.05 s);";
    if (!(main.startLifetime > 0.0f)) problems += " start lifetime must be above zero (emits nothing);";
    if (emission.rateOverTime < 0.0f || !std::isfinite(emission.rateOverTime))
        problems += " emission rate must not be negative (uses 0);";
    for (const auto& b : emission.bursts)
        if (b.count < 0 || !std::isfinite(b.time)) {
            problems += " a burst has a negative count or a bad time (skipped);";
            break;
        }
    if (main.maxParticles < 0) problems += " max particles must not be negative (uses 0);";
    if (!problems.empty()) {
        // Drops the semicolon that ends the last problem.
        problems.pop_back();
        Debug::LogWarning(who + ":" + problems);
        // Set only once something was logged, so settings that pass are checked again at the next
        // Play.
        settingsLogged_ = true;
    }
}

// The result must stay above zero: Advance cuts time into slices of at most this length, and with
// a looping duration of 0 its loop would make no progress.
float ParticleSystem::Duration() const {
    return main.duration > 0.0f && std::isfinite(main.duration) ? main.duration : kMinDuration;
}

// Zero stands for an unusable lifetime and makes EmitOne emit nothing.
float ParticleSystem::Lifetime() const {
    return main.startLifetime > 0.0f && std::isfinite(main.startLifetime) ? main.startLifetime : 0.0f;
}

void ParticleSystem::FitStore() {
    const std::size_t cap = static_cast<std::size_t>(std::max(0, main.maxParticles));
    if (store_.size() == cap) return;
    store_.resize(cap);
    store_.shrink_to_fit();
    // Shrinking cuts off the slots at the end, so the live count must not reach past the new size.
    count_ = std::min(count_, static_cast<int>(cap));
}

void ParticleSystem::Play() {
    CheckSettings();
    FitStore();
    // Resuming keeps the clock, the carry and the burst flags. A system already playing is left
    // alone as well, so a restart needs Stop first.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    delayLeft_ = std::max(0.0f, main.startDelay);
    burstDone_.assign(emission.bursts.size(), false);
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    paused_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
    count_ = 0;
}

bool ParticleSystem::IsAlive() const {
    // Holds during the start delay too, since Play turns emitting on before the delay has run out.
    return (playing_ && (emitting_ || paused_)) || count_ > 0;
}

// Works without Play. Particles beyond the limit are dropped, and a count of zero or less emits
// nothing.
void ParticleSystem::Emit(int count) {
    FitStore();
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    const float life = Lifetime();
    // The limit may change between calls to FitStore. Raised from 100 to 200 during play, it stays
    // 100 until the next Play or Emit resizes the store; lowered to 50, it holds back new
    // particles at once.
    const int cap = std::min<int>(std::max(0, main.maxParticles), static_cast<int>(store_.size()));
    if (life <= 0.0f || count_ >= cap) return;
    Particle& p = store_[static_cast<std::size_t>(count_++)];
    // Direction: the object's up, turned by up to `angle` degrees either way (in its own plane).
    const float spread = std::clamp(shape.angle, 0.0f, 180.0f) * (3.14159265f / 180.0f);
    const float turn = Random::Range(-spread, spread);
    // A turn of 0 gives (0, 1, 0), and 90 degrees gives (-1, 0, 0). The offset below runs along
    // the same direction, so a particle starts up to `radius` out on its own path.
    Vector3 dir{-std::sin(turn), std::cos(turn), 0.0f};
    Vector3 offset = dir * (shape.radius > 0.0f ? Random::Range(0.0f, shape.radius) : 0.0f);
    // Sorting the two bounds lets them be given in either order.
    const float speed = Random::Range(std::min(main.startSpeedMin, main.startSpeedMax),
                                      std::max(main.startSpeedMin, main.startSpeedMax));
    p.age = 0.0f;
    p.lifetime = life;
    p.size = Random::Range(std::min(main.startSizeMin, main.startSizeMax),
                           std::max(main.startSizeMin, main.startSizeMax));
    p.rotation = 0.0f;
    p.startColor = main.startColor;
    // World particles take the object's transform once, at birth, and stay behind when it moves.
    // Local ones are stored relative to the object and follow it.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime());
}

// Does not start the system: unless it is playing, this just ages the particles already alive.
// 0.04 s runs as two steps of 1/60 s and one of about 0.0067 s.
void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f)) return;
    // In steps no longer than a frame at 60 Hz, so that a long jump emits and ages like frames would.
    const float step = 1.0f / 60.0f;
    while (seconds > 0.0f) {
        const float dt = std::min(step, seconds);
        Advance(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Advance(float dt) {
    if (paused_ || !(dt > 0.0f)) return;

    // Age and move; a dead particle's slot takes the last live one (order of the rest is kept enough
    // for drawing: nothing depends on it).
    Vector3 gravity{0.0f, -kGravity * main.gravityModifier, 0.0f};
    // Gravity points down in the world, while local particles move in the object's axes, so it is
    // turned into those first.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && main.gravityModifier != 0.0f)
        gravity = transform()->InverseTransformDirection(gravity);
    for (int i = 0; i < count_;) {
        Particle& p = store_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put because the particle moved in from the end has not been aged in
            // this step yet.
            p = store_[static_cast<std::size_t>(--count_)];
            continue;
        }
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    // Comes after the ageing loop so that particles live on once emission has stopped. Those
    // emitted below keep age 0 until the next step.
    if (!playing_ || !emitting_) return;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time left over after the delay goes to emission: with 0.01 s of delay left and a step of
        // 0.03 s, 0.02 s remain.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }

    const float duration = Duration();
    float left = dt;
    while (left > 0.0f && emitting_) {
        // Slices end at the end of a cycle, so one step can span several. With a duration of 1, a
        // time of 0.9 and 0.25 left, the slices are 0.1 and 0.15.
        const float slice = std::min(left, duration - time_);
        time_ += slice;
        left -= slice;
        if (emission.enabled) {
            const float rate =
                std::isfinite(emission.rateOverTime) ? std::max(0.0f, emission.rateOverTime) : 0.0f;
            // The fraction is carried between steps. At 50 per second and 1/60 s steps the carry
            // reaches 0.83, then 1.67, which emits one and keeps 0.67.
            emitCarry_ += rate * slice;
            while (emitCarry_ >= 1.0f) {
                emitCarry_ -= 1.0f;
                EmitOne();
            }
            // Bursts added during play have no flag yet and wait until the next cycle or Play
            // sizes the flags again.
            for (std::size_t b = 0; b < emission.bursts.size() && b < burstDone_.size(); ++b) {
                const ParticleBurst& burst = emission.bursts[b];
                if (burstDone_[b] || burst.count < 0 || !std::isfinite(burst.time)) continue;
                // Tested after the clock has moved, so a burst at time 0 goes off in the first
                // slice. One whose time passed while emission was disabled goes off once it is
                // enabled again.
                if (burst.time <= time_) {
                    burstDone_[b] = true;
                    for (int k = 0; k < burst.count; ++k)
                        EmitOne();
                }
            }
        }
        if (time_ >= duration) {
            if (main.loop) {
                time_ = 0.0f;
                burstDone_.assign(emission.bursts.size(), false);
            } else {
                time_ = duration;
                emitting_ = false;
                playing_ = false;
            }
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime.colorOverLifetimeEnabled) {
        const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const Color& a = colorOverLifetime.start;
        const Color& b = colorOverLifetime.end;
        // The gradient multiplies the start colour: a start alpha of 0.8 with a fade from 1 to 0
        // gives 0.4 at half the lifetime.
        c = {c.r * (a.r + (b.r - a.r) * t), c.g * (a.g + (b.g - a.g) * t), c.b * (a.b + (b.b - a.b) * t),
             c.a * (a.a + (b.a - a.a) * t)};
    }
    return c;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return transform()->TransformPoint(p.position);
}

Bounds ParticleSystem::ParticleBounds() const {
    // With no particles the loop would leave the inverted start values of mn and mx, so the
    // object's position is used.
    if (count_ == 0) return {transform()->position(), {}};
    const float scale = main.simulationSpace == ParticleSystemSimulationSpace::Local
                            ? std::fabs(transform()->lossyScale().x)
                            : 1.0f;
    Vector3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < count_; ++i) {
        const Particle& p = store_[static_cast<std::size_t>(i)];
        const Vector3 w = WorldPosition(p);
        // Half the size pads x and y, but z takes the centres alone. A local particle of size 2
        // under an x scale of 3 or -3 reaches 3 units each way.
        const float h = 0.5f * p.size * scale;
        mn = {std::min(mn.x, w.x - h), std::min(mn.y, w.y - h), std::min(mn.z, w.z)};
        mx = {std::max(mx.x, w.x + h), std::max(mx.y, w.y + h), std::max(mx.z, w.z)};
    }
    return Bounds::FromMinMax(mn, mx);
}

} // namespace engine
