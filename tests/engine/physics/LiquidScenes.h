#pragma once
// Liquid-like scenes shared by the escape test and bench_physics: a thick-walled glass, drops poured
// into it or packed into a closed container, and a shaker that rotates and jolts the container under
// gravity of up to 3 g in any direction.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_scenes {

using namespace engine;

// What a drop carries besides its body: a behaviour listening for collisions and triggers, as the
// liquid's drop component does.
class DropListener : public Behaviour {
    ENGINE_COMPONENT(DropListener)
public:
    int collisions = 0;
    int triggers = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++collisions; }
    void OnTriggerEnter2D(Collider2D*) override { ++triggers; }
};

struct Container {
    SceneObject* root = nullptr;
    Rigidbody2D* body = nullptr;
    float innerWidth = 0, innerHeight = 0, wall = 0;
};

// A container whose inside spans x in [-w/2, w/2] and y in [-h/2, h/2] of its own space, walls `wall`
// thick (side walls run past the bottom and top so nothing slips between two boxes). A moving one has
// a kinematic body so it can be shaken, turning about the middle of its inside; otherwise its walls are
// static geometry, like a glass.
//
// How thick is thick enough: Box2D moves a drop at most 0.25 units a step (see PhysicsUnits.h), and a
// moving wall adds its own travel. A drop that gets past the middle of a wall in one step is pushed
// out on the far side, so half the wall must exceed the largest relative travel per step.
inline Container MakeContainer(float w, float h, float wall, bool closed, bool moving) {
    Container c{SceneObject::Create("Container"), nullptr, w, h, wall};
    if (moving) {
        c.body = c.root->AddComponent<Rigidbody2D>();
        c.body->setBodyType(RigidbodyType2D::Kinematic);
    }
    auto piece = [&](const char* name, Vector2 center, Vector2 size) {
        SceneObject* o = SceneObject::Create(name, c.root);
        o->setTag("Glass");
        o->transform()->setLocalPosition({center.x, center.y, 0});
        o->AddComponent<BoxCollider2D>()->setSize(size);
    };
    float outerW = w + 2 * wall;
    piece("Bottom", {0, -(h + wall) / 2}, {outerW, wall});
    piece("Left", {-(w + wall) / 2, 0}, {wall, h + 2 * wall});
    piece("Right", {(w + wall) / 2, 0}, {wall, h + 2 * wall});
    if (closed) piece("Top", {0, (h + wall) / 2}, {outerW, wall});
    return c;
}

inline SceneObject* MakeDrop(SceneObject* pool, Vector2 pos, float radius, PhysicsMaterial2D* material) {
    SceneObject* o = SceneObject::Create("Drop", pool);
    o->setTag("Water");
    o->transform()->setPosition({pos.x, pos.y, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->setLiquidDrop(true); // moved by the drop solver while the world has it on
    rb->setSharedMaterial(material);
    rb->setUseAutoMass(true);
    auto* cc = o->AddComponent<CircleCollider2D>();
    cc->setRadius(radius);
    cc->setSharedMaterial(material);
    o->AddComponent<DropListener>();
    return o;
}

// Packs `count` drops on a grid inside the container (which must not have moved yet).
inline std::vector<SceneObject*> FillContainer(const Container& c, SceneObject* pool, int count, float radius,
                                               PhysicsMaterial2D* material) {
    std::vector<SceneObject*> drops;
    float step = radius * 2.2f;
    int perRow = static_cast<int>((c.innerWidth - step) / step);
    for (int i = 0; i < count; ++i) {
        int row = i / perRow, col = i % perRow;
        Vector2 p{-c.innerWidth / 2 + step + static_cast<float>(col) * step,
                  -c.innerHeight / 2 + step + static_cast<float>(row) * step};
        drops.push_back(MakeDrop(pool, p, radius, material));
    }
    return drops;
}

// Where a drop's centre is, in the container's own frame: how far beyond the inside it has gone
// (0 while inside; a drop resting on a wall sits one radius inside).
inline float Beyond(const Container& c, Vector3 local) {
    float dx = std::fabs(local.x) - c.innerWidth / 2;
    float dy = std::fabs(local.y) - c.innerHeight / 2;
    float d = std::max({dx, dy, 0.0f});
    return std::isfinite(d) ? d : 1e9f;
}

template <class F>
inline void ForEachLocal(const Container& c, const std::vector<SceneObject*>& drops, F&& f) {
    Vector3 origin = c.root->transform()->position();
    Quaternion inv = c.root->transform()->rotation().inverse();
    for (SceneObject* d : drops)
        f(inv * (d->transform()->position() - origin));
}

// Drops that have escaped: their centre is past the middle of a wall, from where the wall would push
// them out on the far side. (A fast drop may sink into a wall for a step or two before the solver
// pushes it back; that is not an escape.)
inline int CountOutside(const Container& c, const std::vector<SceneObject*>& drops) {
    int outside = 0;
    ForEachLocal(c, drops, [&](Vector3 local) { outside += Beyond(c, local) > c.wall / 2 ? 1 : 0; });
    return outside;
}

// The deepest any drop's surface has gone into a wall (0 for drops merely touching one).
inline float DeepestPenetration(const Container& c, const std::vector<SceneObject*>& drops, float radius) {
    float deepest = 0.0f;
    ForEachLocal(c, drops, [&](Vector3 l) {
        float s = std::max(std::fabs(l.x) - c.innerWidth / 2, std::fabs(l.y) - c.innerHeight / 2) + radius;
        if (std::isfinite(s)) deepest = std::max(deepest, s);
    });
    return deepest;
}

// Spins the container and jolts it about its starting point, and swings gravity (up to 3 g, any
// direction), picking new values every half second from a fixed seed.
class Shaker {
public:
    explicit Shaker(const Container& c, unsigned seed = 12345) : c_(c), rng_(seed) {}
    void Step(float t) {
        if (t >= nextChange_) {
            nextChange_ = t + 0.5f;
            std::uniform_real_distribution<float> u(0.0f, 1.0f);
            spin_ = (u(rng_) * 2 - 1) * 90.0f; // degrees per second
            float a = u(rng_) * 2 * Mathf::PI;
            float g = u(rng_) * 3.0f * 9.81f;
            Physics2D::setGravity({g * std::cos(a), g * std::sin(a)});
            shakeHz_ = 1.0f + u(rng_) * 3.0f;
            shakeDir_ = u(rng_) * 2 * Mathf::PI;
        }
        // A jolt is a sinusoid in position, so the container stays near the origin.
        float amplitude = 0.15f, w = 2 * Mathf::PI * shakeHz_;
        float v = amplitude * w * std::cos(w * t);
        c_.body->setVelocity({v * std::cos(shakeDir_), v * std::sin(shakeDir_)});
        c_.body->setAngularVelocity(spin_);
    }

private:
    Container c_;
    std::mt19937 rng_;
    float nextChange_ = 0.0f;
    float spin_ = 0.0f, shakeHz_ = 1.0f, shakeDir_ = 0.0f;
};

} // namespace physics_scenes
