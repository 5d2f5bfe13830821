#pragma once
// The toppings as the gameplay scene builds them, beside a stand-in glass: thick walls tagged "Glass"
// (inside x -1..1, bottom y -3, rim y 2), the ground zone below, the liquid's drop template and one
// emitter, a sound facade that records what it is asked to play, the in-game screen and the glass
// controller. The engine steps at the game's fixed 1/60 s frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameplayDrops.h"
#include "GameplayWorld.h"
#include "ToppingContent.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueKey.h"
#include "audio/AudioCueSO.h"
#include "audio/SoundManager.h"
#include "audio/TypeSound.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/Tag.h"
#include "gameplay/ConveyorController.h"
#include "gameplay/GlassController.h"
#include "gameplay/ItemAssetTypes.h"
#include "gameplay/ToppingBase.h"
#include "gameplay/ToppingConfig.h"
#include "gameplay/ToppingController.h"
#include "gameplay/ToppingInfoSO.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"

namespace topping_test {

using namespace engine;

constexpr float kInnerHalfWidth = 1.0f;
constexpr float kBottomY = -3.0f;
constexpr float kRimY = 2.0f;
constexpr float kWall = 0.8f;

struct Heard {
    std::string sound;
    int64_t frame;
};

class ToppingWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Where a topping drops in is drawn at random: the same draws every run.
        ToppingController::Random().seed(7);
        Debug::ClearRecent();
        Debug::SetEchoToStderr(false);
        RegisterItemAssetTypes();
        Assets::LoadDirectory(Assets::DefaultFolder() + "/gameplay");
        app::RegisterToppingTemplates();
        sfx = Assets::Create<AudioCueEventChannelSO>("SfxChannel");
        sfx->OnAudioCuePlayRequested.Add([this](AudioCueSO* cue, AudioConfigurationSO*, Vector3) {
            heard.push_back({cue ? cue->name() : "none", Time::frameCount()});
            return AudioCueKey::Invalid;
        });
        for (TypeSound t : AllTypeSounds) {
            cues.push_back(Assets::Create<AudioCueSO>(TypeSoundName(t)));
            soundTypes.push_back(t);
        }
        dropTemplate = app::MakeGameDropTemplate();
        liquidMaterial = app::MakeGameLiquidMaterial();
        SceneManager::SetBuildList({{"Gameplay"}});
        SceneManager::RegisterBuilder("Gameplay", [this](Scene& s) { Build(s); });
        ASSERT_NE(SceneManager::LoadScene("Gameplay"), nullptr);
        engine.Step();
    }

    virtual void BuildTable(Scene& s) { app::BuildToppings(s, rig); }

    void Build(Scene& s) {
        rig = app::BuildGameplayRig(s);
        BuildTable(s);
        SceneObject* glassObject = s.CreateObject("Glass");
        glassObject->AddComponent<GlassController>();
        auto wall = [&](const char* name, Vector2 centre, Vector2 size) {
            SceneObject* o = SceneObject::Create(name, glassObject);
            o->setTag(Tag::Glass);
            o->transform()->setPosition({centre.x, centre.y, 0});
            o->AddComponent<BoxCollider2D>()->setSize(size);
        };
        const float h = kRimY - kBottomY + kWall;
        const float cy = (kRimY + kBottomY - kWall) * 0.5f;
        wall("WallLeft", {-kInnerHalfWidth - kWall * 0.5f, cy}, {kWall, h});
        wall("WallRight", {kInnerHalfWidth + kWall * 0.5f, cy}, {kWall, h});
        wall("Bottom", {0, kBottomY - kWall * 0.5f}, {2 * kInnerHalfWidth + 2 * kWall, kWall});
        SceneObject* ground = s.CreateObject("GroundZone");
        ground->setTag(Tag::Ground);
        ground->transform()->setPosition({0, app::kGroundZoneY, 0});
        auto* zone = ground->AddComponent<BoxCollider2D>();
        zone->setSize({40, 1});
        zone->setIsTrigger(true);

        auto* sound = s.CreateObject("SoundManager")->AddComponent<SoundManager>();
        sound->_playSFXOn = sfx;
        sound->_mapper.keyData = soundTypes;
        sound->_mapper.valueData = cues;
        sound->_mapper.OnAfterDeserialize();
        // The in-game screen under its manager, with its two Next buttons.
        SceneObject* screens = s.CreateObject("UIManager");
        SceneObject* panelObject = SceneObject::Create("PanelInGame", screens);
        panel = panelObject->AddComponent<PanelInGame>();
        for (int i = 0; i < 2; ++i) {
            SceneObject* next = SceneObject::Create(i == 0 ? "Next0" : "Next1", panelObject);
            next->SetActive(false);
            panel->_btnNexts[static_cast<std::size_t>(i)] = next;
        }
        screens->AddComponent<UIManager>();

        SceneObject* emitterObject = s.CreateObject("Emitter");
        emitterObject->transform()->setPosition({0, app::kEmitterY, 0});
        emitter = emitterObject->AddComponent<Brimflow::Brimflow_Spawner>();
        app::ConfigureGameEmitter(*emitter, dropTemplate.get(), liquidMaterial.get(), rig.metaballMaterial);
        emitter->DropCount = 900;
    }

    // Fills the glass with settled rows of drops from the bottom up to `top`; answers how many.
    int FillGlass(float top) {
        if (emitter->WaterDropsObjects.empty()) emitter->SetupParticles(false);
        const float spacing = 2.04f * app::kDropRadius; // touching, not overlapping
        std::size_t next = 0;
        int placed = 0;
        for (int row = 0;; ++row) {
            const float y = kBottomY + spacing * 0.6f + row * spacing * 0.87f;
            if (y > top) break;
            for (float x = -kInnerHalfWidth + spacing * (row % 2 ? 0.5f : 1.0f);
                 x < kInnerHalfWidth - spacing * 0.4f; x += spacing) {
                if (next >= emitter->WaterDropsObjects.size()) return placed;
                MetaballParticleClass* d = emitter->WaterDropsObjects[next++].get();
                d->transform()->setPosition({x, y, 0});
                d->LifeTime = -1.0f;
                d->setActive(true);
                ++placed;
            }
        }
        return placed;
    }

    // The height below which nine in ten of the active drops lie: the liquid's surface.
    float SurfaceY() const {
        std::vector<float> ys;
        for (const auto& d : emitter->WaterDropsObjects)
            if (d && d->Active()) ys.push_back(d->transform()->position().y);
        if (ys.empty()) return kBottomY;
        std::sort(ys.begin(), ys.end());
        return ys[ys.size() * 9 / 10];
    }

    // A loose drop tagged "Water" at `at` (no body: a stand-in for the incoming object of a contact).
    SceneObject* WaterAt(Vector2 at) {
        SceneObject* o = SceneObject::Create("LooseDrop");
        o->setTag(Tag::Water);
        o->transform()->setPosition({at.x, at.y, 0});
        return o;
    }
    SceneObject* GlassPiece() { return SceneObject::Find("WallLeft"); }

    // Delivers a collision from `other` to the topping, as the physics world would.
    static void Touch(ToppingBase* topping, SceneObject* other) {
        Collision2D c;
        c.gameObject = other;
        c.transform = other->transform();
        c.otherCollider = topping->collider2D();
        topping->OnCollisionEnter2D(c);
    }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& h : heard)
            out.push_back(h.sound);
        return out;
    }

    // A topping of that type made straight from its template, at `at`, without the controller.
    ToppingBase* MakeTopping(TypeTopping type, Vector2 at) {
        Ref<ToppingBase> original = ToppingConfig::I()->Get(type);
        if (!original) return nullptr;
        ToppingBase* t = Instantiate(original.get());
        t->transform()->setPosition({at.x, at.y, 0});
        return t;
    }

    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
    app::GameplayRig rig;
    AudioCueEventChannelSO* sfx = nullptr;
    std::vector<AudioCueSO*> cues;
    std::vector<TypeSound> soundTypes;
    std::vector<Heard> heard;
    std::shared_ptr<SceneObject> dropTemplate;
    std::shared_ptr<PhysicsMaterial2D> liquidMaterial;
    Brimflow::Brimflow_Spawner* emitter = nullptr;
    PanelInGame* panel = nullptr;
};

} // namespace topping_test
