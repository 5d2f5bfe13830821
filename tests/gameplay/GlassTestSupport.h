#pragma once
// The gameplay world's glasses in a headless engine at the game's 1/60 s frame: the rig, the glasses,
// emitters set up as the colour buttons set theirs, stand-in toppings, and readings of the liquid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameplayDrops.h"
#include "app/GameplayWorld.h"
#include "app/GlassContent.h"
#include "app/GlassShapes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/CheckFillIn.h"
#include "gameplay/GlassBase.h"
#include "gameplay/GlassController.h"
#include "gameplay/ItemAssetTypes.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace glass_test {

using namespace engine;
using Brimflow::Brimflow_Spawner;

class GlassWorldTest : public ::testing::Test {
protected:
    GlassWorldTest() {
        Debug::ClearRecent();
        Debug::SetEchoToStderr(false);
    }

    // Loads the glass table's assets and builds the world (rig, glasses, ground zone) as the gameplay
    // scene does.
    void BuildWorld() {
        RegisterItemAssetTypes();
        Assets::LoadDirectory(Assets::DefaultFolder() + "/gameplay");
        SceneManager::SetBuildList({{"GlassWorld"}});
        SceneManager::RegisterBuilder("GlassWorld", [this](Scene& s) {
            rig = app::BuildGameplayRig(s);
            controller = app::BuildGlasses(s, rig);
        });
        ASSERT_NE(SceneManager::LoadScene("GlassWorld"), nullptr);
        ASSERT_NE(controller, nullptr);
        dropTemplate = app::MakeGameDropTemplate();
        liquidMaterial = app::MakeGameLiquidMaterial();
    }

    // A colour button's emitter, as the buttons set theirs up, pouring from above the glass.
    Brimflow_Spawner* MakeEmitter(float x, int dropCount, const std::string& name = "Emitter") {
        SceneObject* o = SceneObject::Create(name, rig.world);
        o->transform()->setPosition({x, app::kEmitterY, 0});
        auto* e = o->AddComponent<Brimflow_Spawner>();
        app::ConfigureGameEmitter(*e, dropTemplate.get(), liquidMaterial.get(), rig.metaballMaterial);
        e->DropCount = dropCount;
        e->FillColor = Color::FromBytes(0xff, 0x5a, 0x7a);
        e->StrokeColor = Color::FromBytes(0xd9, 0x2b, 0x55);
        emitters.push_back(e);
        return e;
    }

    // A fruit-like stand-in for a topping: a dynamic body denser than the liquid.
    SceneObject* DropStandInTopping(Vector2 at, bool round, float across) {
        SceneObject* o = SceneObject::Create(round ? "ToppingRound" : "ToppingBox", rig.world);
        o->setLayer(app::kToppingLayer);
        o->transform()->setPosition({at.x, at.y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        (void)rb;
        if (round) {
            auto* c = o->AddComponent<CircleCollider2D>();
            c->setRadius(across * 0.5f);
            c->setDensity(3.0f);
        } else {
            auto* c = o->AddComponent<BoxCollider2D>();
            c->setSize({across, across * 0.8f});
            c->setDensity(3.0f);
        }
        return o;
    }

    GlassBase* Show(TypeGlass type) {
        controller->Init(type);
        return controller->curGlass();
    }

    std::vector<MetaballParticleClass*> ActiveDrops() const {
        std::vector<MetaballParticleClass*> out;
        for (Brimflow_Spawner* e : emitters)
            for (const auto& d : e->WaterDropsObjects)
                if (d && d->Active()) out.push_back(d.get());
        return out;
    }

    // Drops inside the glass's cavity (below the rim, between the walls), in the glass's own frame.
    int DropsInCavity(const app::GlassShape& g) const {
        int n = 0;
        for (MetaballParticleClass* d : ActiveDrops()) {
            const Vector3 p = d->transform()->position();
            if (p.y < g.inner.back().y && p.y > g.inner.front().y - 0.2f && std::abs(p.x - g.centreX) < 2.6f)
                ++n;
        }
        return n;
    }

    // Drops that left the glass: below the rim and outside its outer walls.
    int SpiltDrops(const app::GlassShape& g) const {
        int n = 0;
        for (MetaballParticleClass* d : ActiveDrops()) {
            const Vector3 p = d->transform()->position();
            n += p.y < g.inner.back().y - 0.3f && std::abs(p.x - g.centreX) > HalfWidthAt(g, p.y) + 0.7f;
        }
        return n;
    }

    static float HalfWidthAt(const app::GlassShape& g, float y) {
        const auto& p = g.inner;
        if (y <= p.front().y) return p.front().halfWidth;
        for (std::size_t i = 1; i < p.size(); ++i)
            if (y <= p[i].y) {
                const float f = (y - p[i - 1].y) / (p[i].y - p[i - 1].y);
                return p[i - 1].halfWidth + (p[i].halfWidth - p[i - 1].halfWidth) * f;
            }
        return p.back().halfWidth;
    }

    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
    app::GameplayRig rig;
    GlassController* controller = nullptr;
    std::shared_ptr<SceneObject> dropTemplate;
    std::shared_ptr<PhysicsMaterial2D> liquidMaterial;
    std::vector<Brimflow_Spawner*> emitters;
};

} // namespace glass_test
