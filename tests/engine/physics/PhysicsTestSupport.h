/*
 * Runs each physics test on an engine of its own and keeps what the callbacks report for later
 * checks. The fixture fixes the frame length, so advancing n frames advances n physics steps.
 * Tests build objects with the makers or by hand, attach a recorder, run frames, and then search
 * the recorded list by kind. Collision and trigger callbacks go through two private helpers that
 * store an entry first and then run an optional hook.
 */
#pragma once
// Shared pieces of the physics tests: an engine stepped one fixed step per frame, a few body makers
// and a component that records every physics callback it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

struct Heard {
    std::string kind; // "CollisionEnter", "TriggerStay", ...
    std::string other;
    int64_t frame;
    // Triggers store 0 here and a zero normal; so does a collision reported without contact
    // points.
    int contacts;
    Vector2 normal;
};

class Recorder : public Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    std::vector<Heard> heard;
    // Runs after recording, with the kind and the other collider.
    std::function<void(const std::string&, Collider2D*)> then;

    void OnCollisionEnter2D(const Collision2D& c) override { Collision("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Collision("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Collision("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D* o) override { Trigger("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Trigger("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Trigger("TriggerExit", o); }

    int Count(std::string_view kind) const {
        int n = 0;
        for (const auto& h : heard)
            n += h.kind == kind;
        return n;
    }
    // Returns the earliest entry of that kind, or null if there is none. The pointer goes into the
    // vector, so running more frames may leave it dangling when new entries are added.
    const Heard* First(std::string_view kind) const {
        for (const auto& h : heard)
            if (h.kind == kind) return &h;
        return nullptr;
    }

private:
    void Collision(const std::string& kind, const Collision2D& c) {
        // Contact 0 is read only if it exists, since a callback may carry no points.
        Vector2 n = c.contactCount() > 0 ? c.GetContact(0).normal : Vector2{};
        heard.push_back({kind, c.collider ? c.collider->gameObject()->name() : "", Time::frameCount(),
                         c.contactCount(), n});
        // The entry is already stored, so the hook can find it at the end of the list.
        if (then) then(kind, c.collider);
    }
    void Trigger(const std::string& kind, Collider2D* o) {
        heard.push_back({kind, o ? o->gameObject()->name() : "", Time::frameCount(), 0, {}});
        if (then) then(kind, o);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        engine.setFrameDelta(0.02); // one fixed step per frame
        // Forgets earlier messages, so a search of the log finds only what this test caused.
        Debug::ClearRecent();
    }

    // A static box (no rigid body).
    SceneObject* Wall(const std::string& name, Vector2 center, Vector2 size, bool trigger = false) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition({center.x, center.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return o;
    }
    SceneObject* Ball(const std::string& name, Vector2 center, float radius,
                      RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition({center.x, center.y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->setBodyType(type);
        o->AddComponent<CircleCollider2D>()->setRadius(radius);
        return o;
    }
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
};

// Drops z, which the 2D makers set to 0, so that positions compare directly with 2D vectors.
inline Vector2 Pos(SceneObject* o) {
    Vector3 p = o->transform()->position();
    return {p.x, p.y};
}

} // namespace physics_test
