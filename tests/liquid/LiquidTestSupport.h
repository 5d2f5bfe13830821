#pragma once
// Shared pieces of the liquid tests: an engine at the game's fixed 1/60 s frame, a drop template, an
// emitter maker and a recorder of emitter events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/ResizeQuadEffectController.h"
#include "liquid/SpawnersManager.h"

namespace liquid_test {

using namespace engine;
using Brimflow::Brimflow_Spawner;
using Brimflow::SpawnersManager;

inline constexpr int kDropLayer = 8;

struct Heard {
    std::string event;
    int64_t frame;
    SceneObject* first;
    SceneObject* second;
};

class LiquidTest : public ::testing::Test {
protected:
    LiquidTest() {
        Debug::ClearRecent();
        Debug::SetEchoToStderr(false);
        dropTemplate = MakeDropTemplate();
    }

    // A drop as the scene would author it: body, circle, sprite, trail and the drop component, whose
    // MObject names the drop's own object.
    static std::unique_ptr<SceneObject> MakeDropTemplate(const std::string& name = "Drop") {
        auto t = SceneObject::CreateDetached(name);
        t->setLayer(kDropLayer);
        auto* drop = t->AddComponent<MetaballParticleClass>();
        drop->MObject = t.get();
        drop->Velocity_Limiter_X = {-300, 300};
        drop->Velocity_Limiter_Y = {-300, 300};
        t->AddComponent<Rigidbody2D>();
        t->AddComponent<CircleCollider2D>()->setRadius(0.1f);
        t->AddComponent<SpriteRenderer>();
        t->AddComponent<TrailRenderer>();
        return t;
    }

    // An emitter that does not pour by itself, at `position`, with a pool not yet built.
    Brimflow_Spawner* MakeEmitter(Vector3 position = {0, 0, 0}, int dropCount = 10,
                                  const std::string& name = "Emitter") {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(position);
        auto* e = o->AddComponent<Brimflow_Spawner>();
        e->DropObject = dropTemplate.get();
        e->DropCount = dropCount;
        e->SimulateOnAwake = false;
        e->size = 0.5f;
        e->ColliderSize = 0.1f;
        e->GravityScale = 0.0f; // drops stay where they are poured unless a test wants them to fall
        return e;
    }

    void Record(Brimflow_Spawner* e) {
        auto rec = [this](const char* name) {
            return [this, name](SceneObject* a, SceneObject* b) {
                heard.push_back({name, Time::frameCount(), a, b});
            };
        };
        e->OnSpawnerAboutStart.AddListener(rec("start"));
        e->OnSpawnerEmitingParticle.AddListener(rec("emit"));
        e->OnSpawnerAboutEnd.AddListener(rec("end"));
        e->OnCollisionEnterList.AddListener(rec("collision"));
        e->OnValidateShapeFill.AddListener(rec("fill"));
    }
    int CountHeard(const std::string& event) const {
        int n = 0;
        for (const auto& h : heard)
            n += h.event == event;
        return n;
    }
    static int ActiveCount(const Brimflow_Spawner* e) {
        int n = 0;
        for (const auto& d : e->WaterDropsObjects)
            n += d && d->Active();
        return n;
    }
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
    std::unique_ptr<SceneObject> dropTemplate;
    std::vector<liquid_test::Heard> heard;
};

} // namespace liquid_test
