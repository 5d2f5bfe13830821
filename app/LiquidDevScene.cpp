#include "LiquidDevScene.h"

#include "GameplayDrops.h"
#include "GameplayWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/Tag.h"
#include "liquid/ColliderFiller.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/MetaballShader.h"
#include "liquid/ResizeQuadEffectController.h"

namespace app {

namespace {

using Brimflow::Brimflow_Spawner;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Style = Brimflow_Spawner::EnumTypes;

// The glass: inner walls at x = +-1.38 from the bottom at y = -3.3 up to the rim at y = 1.0.
constexpr float kGlassHalfWidth = 1.38f;
constexpr float kGlassBottom = -3.3f;
constexpr float kGlassRim = 1.0f;
constexpr float kWallThickness = 0.6f;

struct Palette {
    Color fill, stroke;
};
const Palette kPalettes[] = {
    {{0.0f, 0.4392157f, 1.0f, 1.0f}, {0.015686275f, 0.6117647f, 1.0f, 1.0f}}, // blue (the emitter's own)
    {{0.95f, 0.22f, 0.38f, 1.0f}, {1.0f, 0.55f, 0.65f, 1.0f}},                // strawberry
    {{1.0f, 0.62f, 0.1f, 1.0f}, {1.0f, 0.85f, 0.45f, 1.0f}},                  // orange
    {{0.35f, 0.8f, 0.25f, 1.0f}, {0.7f, 0.95f, 0.55f, 1.0f}},                 // lime
};

// Keeps what the scene's objects refer to alive, and answers the development keys.
class LiquidDevController : public engine::Behaviour {
    ENGINE_COMPONENT(LiquidDevController)
public:
    std::shared_ptr<SceneObject> dropTemplate;
    std::shared_ptr<engine::PhysicsMaterial2D> liquidMaterial;
    std::vector<engine::Ref<Brimflow_Spawner>> emitters;
    // The emitter whose drops a collider filler places (none without the pre-filled shape).
    engine::Ref<Brimflow_Spawner> filled;
    bool pourOnStart = true;

    // The pools are built once the scene is awake, before the emitters' own start (as the game does).
    void Start() override {
        for (auto& e : emitters)
            if (e) e->SetupParticles(false);
        if (startSettled) {
            PlaceSettled();
            return;
        }
        if (pourOnStart)
            for (auto& e : emitters)
                if (e) e->Spawn();
    }

    void Update() override {
        // The mouths sway a little, as a hand would pour, so the stream does not stack in a column.
        const float t = engine::Time::time();
        for (std::size_t i = 0; i < emitters.size(); ++i)
            if (emitters[i])
                emitters[i]->transform()->setEulerAngles(
                    {0, 0, 9.0f * std::sin(t * 5.3f + 1.7f * static_cast<float>(i))});
        // Keys come from the input module, which reports even a tap that began and ended between two
        // frames.
        using engine::Input;
        using engine::KeyCode;
        const KeyCode digits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                  KeyCode::Alpha5};
        for (int i = 0; i < 5; ++i)
            if (Input::GetKeyDown(digits[i])) SetStyle(static_cast<Style>(i));
        if (Input::GetKeyDown(KeyCode::Tab) && !emitters.empty() && emitters[0])
            SetStyle(static_cast<Style>((static_cast<int>(emitters[0]->BrimflowType) + 1) % 5));
        if (Input::GetKeyDown(KeyCode::R)) {
            for (auto& e : emitters)
                if (e) {
                    e->Restore();
                    e->Spawn();
                }
            if (filled)
                if (auto* f = filled->GetComponent<Brimflow::ColliderFiller>()) f->Fill();
        }
        if (Input::GetKeyDown(KeyCode::B))
            for (auto& e : emitters)
                if (e) {
                    e->Blending = !e->Blending;
                    for (auto& d : e->WaterDropsObjects)
                        if (d) d->BlendingColor = e->Blending;
                }
    }

    void SetStyle(Style s) {
        for (auto& e : emitters)
            if (e) e->BrimflowType = s;
        if (filled) filled->BrimflowType = s;
        UpdateBackgroundCamera(s);
        engine::Debug::Log("Liquid style: " + std::to_string(static_cast<int>(s)));
    }

    // The background picture is needed only by the refracting styles.
    void UpdateBackgroundCamera(Style s) {
        if (backgroundCamera)
            backgroundCamera->setEnabled(s == Style::Refracting || s == Style::Refract_Glossy);
    }

    engine::Ref<engine::Camera> backgroundCamera;
    bool startSettled = false;
    float glassHalfWidth = kGlassHalfWidth;

    // Rows of drops from the glass's bottom up, each colour in its own wavy column.
    void PlaceSettled() {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> jitter(-0.012f, 0.012f);
        const float spacing = 0.075f;
        const int n = static_cast<int>(emitters.size());
        std::vector<std::size_t> next(emitters.size(), 0);
        const float width = 2.0f * glassHalfWidth - spacing;
        for (int row = 0, placed = 1; placed > 0; ++row) {
            placed = 0;
            const float y = kGlassBottom + spacing * 0.6f + row * spacing * 0.87f;
            for (float x = -glassHalfWidth + spacing * (row % 2 ? 0.5f : 1.0f);
                 x < glassHalfWidth - spacing * 0.4f; x += spacing) {
                const float wave = 0.3f * std::sin(y * 4.1f + 0.8f) + 0.12f * std::sin(y * 9.3f);
                int band = static_cast<int>((x + glassHalfWidth + wave) / width * n);
                band = std::max(0, std::min(n - 1, band));
                // The band's colour, or the nearest one with drops left.
                int which = -1;
                for (int k = 0; k < n && which < 0; ++k)
                    for (int c : {band - k, band + k})
                        if (c >= 0 && c < n && emitters[static_cast<std::size_t>(c)] &&
                            next[static_cast<std::size_t>(c)] <
                                emitters[static_cast<std::size_t>(c)]->WaterDropsObjects.size()) {
                            which = c;
                            break;
                        }
                if (which < 0) continue;
                Brimflow_Spawner* e = emitters[static_cast<std::size_t>(which)].get();
                MetaballParticleClass* d =
                    e->WaterDropsObjects[next[static_cast<std::size_t>(which)]++].get();
                if (!d) continue;
                d->transform()->setPosition({x + jitter(rng), y + jitter(rng), 0});
                d->LifeTime = -1.0f;
                d->setActive(true);
                ++placed;
            }
        }
    }
};

SceneObject* SpriteObject(engine::Scene& scene, const char* name, SceneObject* parent, const char* path,
                          float ppu, Vector3 at, int order, int layer) {
    SceneObject* o = parent ? SceneObject::Create(name, parent) : scene.CreateObject(name);
    o->setLayer(layer);
    o->transform()->setPosition(at);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(path, ppu);
    sr->sortingOrder = order;
    return o;
}

void Wall(SceneObject* parent, const char* name, Vector2 centre, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform()->setPosition(centre);
    o->AddComponent<engine::BoxCollider2D>()->setSize(size);
}

std::shared_ptr<SceneObject> MakeDropTemplate() {
    std::shared_ptr<SceneObject> t = SceneObject::CreateDetached("Drop");
    t->setLayer(kDropLayer);
    auto* drop = t->AddComponent<MetaballParticleClass>();
    drop->MObject = t.get();
    drop->endSize = 0.2f;
    drop->Velocity_Limiter_X = {-10, 10};
    drop->Velocity_Limiter_Y = {-10, 10};
    t->AddComponent<engine::Rigidbody2D>();
    t->AddComponent<engine::CircleCollider2D>()->setRadius(0.05f);
    auto* sr = t->AddComponent<engine::SpriteRenderer>();
    // 64 pixels over 0.24 units: at the emitter's scale of 1 a drop's soft disc reaches 0.12 units from
    // its centre, the margin the drop asks of the effect quad (0.12 x its scale), so no blob is cut. Its
    // body is smaller (radius 0.05), so neighbouring discs overlap well and merge.
    sr->sprite = engine::Sprite::Load("sprites/liquid/drop.svg", 64.0f / 0.24f);
    auto* tr = t->AddComponent<engine::TrailRenderer>();
    tr->minVertexDistance = 0.05f;
    return t;
}

} // namespace

bool ParseLiquidStyle(const std::string& text, Style& out) {
    static const char* names[] = {"Regular", "Refracting", "Toon", "Glossy", "Refract_Glossy"};
    for (int i = 0; i < 5; ++i)
        if (text == names[i] || text == std::to_string(i)) {
            out = static_cast<Style>(i);
            return true;
        }
    return false;
}

std::vector<Vector2> PrefilledShapeOutline() {
    return {{-1.3f, -3.28f}, {1.3f, -3.28f}, {1.3f, -2.4f}, {0.0f, -1.5f}, {-1.3f, -2.4f}};
}

LiquidDevOptions LiquidDevOptionsFromEnvironment() {
    LiquidDevOptions o;
    if (const char* p = std::getenv("BRIMFUL_LIQUID_PREFILL")) o.prefilledShape = std::string(p) == "1";
    if (const char* s = std::getenv("BRIMFUL_LIQUID_STYLE"))
        if (!ParseLiquidStyle(s, o.style))
            engine::Debug::LogWarning(std::string("BRIMFUL_LIQUID_STYLE: unknown style '") + s +
                                      "'; using Regular");
    return o;
}

void BuildLiquidDevScene(engine::Scene& scene, const LiquidDevOptions& options) {
    const Color backdropColour = Color::FromBytes(0xfb, 0xd3, 0xb0);

    // Cameras: the main one sees everything but the drops; the rig's effect camera sees only the drops
    // and its background camera only the backdrop.
    BuildMainCamera(scene, backdropColour);

    SceneObject* rig = scene.CreateObject("BrimflowRig");
    SceneObject* bgObj = SceneObject::Create("0-BGCamera", rig);
    bgObj->transform()->setPosition({0, 0, -10});
    auto* bgCam = bgObj->AddComponent<engine::Camera>();
    bgCam->orthographicSize = 5;
    bgCam->cullingMask = 1u << kBackdropLayer;
    bgCam->backgroundColor = backdropColour;
    bgCam->depth = -2;
    std::shared_ptr<engine::Material> material =
        BuildLiquidEffect(scene, rig, "1-EffectCamera", options.sampleSize).material;

    // The backdrop, the glass behind and in front of the liquid, its walls and the ground zone below.
    SpriteObject(scene, "Backdrop", nullptr, "sprites/liquid/backdrop.svg", 96.0f, {0, 0, 5}, -10,
                 kBackdropLayer);
    SceneObject* glass = scene.CreateObject("Glass");
    // The glass art is 300 x 440 pixels at 100 a unit, stretched to the glass's width.
    const float stretch = options.glassHalfWidth / kGlassHalfWidth;
    SpriteObject(scene, "GlassShadow", glass, "sprites/liquid/glass_back.svg", 100.0f, {0, -3.36f, 1}, -5, 0);
    SpriteObject(scene, "GlassFront", glass, "sprites/liquid/glass_front.svg", 100.0f, {0, -1.2f, -1}, 5, 0);
    glass->transform()->setLocalScale({stretch, 1, 1});
    const float halfWidth = options.glassHalfWidth;
    const float wallHeight = kGlassRim - kGlassBottom + kWallThickness;
    const float wallY = (kGlassRim + kGlassBottom - kWallThickness) * 0.5f;
    SceneObject* walls = scene.CreateObject("GlassWalls");
    Wall(walls, "WallLeft", {-halfWidth - kWallThickness * 0.5f, wallY}, {kWallThickness, wallHeight});
    Wall(walls, "WallRight", {halfWidth + kWallThickness * 0.5f, wallY}, {kWallThickness, wallHeight});
    Wall(walls, "Bottom", {0, kGlassBottom - kWallThickness * 0.5f},
         {2 * halfWidth + 2 * kWallThickness, kWallThickness});
    SceneObject* ground = scene.CreateObject("GroundZone");
    ground->setTag(Tag::Ground);
    ground->transform()->setPosition({0, -7.5f, 0});
    auto* groundBox = ground->AddComponent<engine::BoxCollider2D>();
    groundBox->setSize({30, 1});
    groundBox->setIsTrigger(true);

    // The emitters, with the controller that keeps the shared pieces alive.
    auto* controller = scene.CreateObject("LiquidDev")->AddComponent<LiquidDevController>();
    controller->dropTemplate = MakeDropTemplate();
    controller->liquidMaterial = std::make_shared<engine::PhysicsMaterial2D>(0.0f, 0.0f);
    controller->pourOnStart = options.pourOnStart;
    controller->backgroundCamera = bgCam;
    controller->startSettled = options.startSettled;
    controller->glassHalfWidth = options.glassHalfWidth;
    controller->UpdateBackgroundCamera(options.style);
    const int colours = std::max(1, std::min(options.colours, 4));
    const int perColour = options.totalDrops / colours;
    for (int i = 0; i < colours; ++i) {
        SceneObject* o = scene.CreateObject("Emitter" + std::to_string(i));
        const float x = colours == 1 ? 0.0f : -0.8f + 1.6f * i / (colours - 1);
        o->transform()->setPosition({x, 3.4f, 0});
        auto* e = o->AddComponent<Brimflow_Spawner>();
        const Palette& pal = kPalettes[colours == 1 ? 0 : 1 + i % 3];
        e->DropObject = controller->dropTemplate.get();
        e->DropCount = perColour;
        e->FillColor = pal.fill;
        e->StrokeColor = pal.stroke;
        e->BrimflowType = options.style;
        e->WaterMaterial = material;
        e->SimulateOnAwake = false;
        e->LifeTime = 0.0f; // drops stay until they reach the ground zone
        e->DelayBetweenParticles = options.pourInterval;
        e->Speed = 3.0f;
        e->size = 1.0f;
        e->ColliderSize = 0.05f;
        e->SpeedLimiterX = {-10, 10};
        e->SpeedLimiterY = {-10, 10};
        e->TrailStartSize = 0.07f;
        e->TrailEndSize = 0.03f;
        e->TrailDelay = 0.05f;
        e->PhysicMat = controller->liquidMaterial.get();
        e->GravityScale = kLiquidGravityScale;
        e->Blending = options.blending;
        // Round drops look the same turned: keeping them upright keeps their sprites on the fast path.
        e->FreezeRotation = true;
        controller->emitters.push_back(e);
    }

    if (options.prefilledShape) {
        // An emitter that never pours: its collider filler lays its drops over the shape (a trigger, so
        // the drops are free to settle) on the first frame, and again when the emitter starts up.
        SceneObject* o = scene.CreateObject("PrefilledShape");
        auto* e = o->AddComponent<Brimflow_Spawner>();
        const Palette& pal = kPalettes[0]; // blue, apart from the poured colours
        e->BrimflowEmissionType = Brimflow_Spawner::EmissionType::FillerCollider;
        e->DropObject = controller->dropTemplate.get();
        e->DropCount = 400;
        e->FillColor = pal.fill;
        e->StrokeColor = pal.stroke;
        e->BrimflowType = options.style;
        e->WaterMaterial = material;
        e->SimulateOnAwake = false;
        e->size = 1.0f;
        e->ColliderSize = 0.05f; // drops 0.1 apart
        e->SpeedLimiterX = {-10, 10};
        e->SpeedLimiterY = {-10, 10};
        e->TrailStartSize = 0.0f;
        e->PhysicMat = controller->liquidMaterial.get();
        e->GravityScale = kLiquidGravityScale;
        e->FreezeRotation = true;
        auto* shape = o->AddComponent<engine::PolygonCollider2D>();
        shape->setPoints(PrefilledShapeOutline());
        shape->setIsTrigger(true);
        auto* filler = o->AddComponent<Brimflow::ColliderFiller>();
        filler->collider = shape;
        filler->brimflow_Spawner = e;
        controller->filled = e;
    }
}

engine::SceneManager::Builder LiquidDevSceneBuilder() {
    return [](engine::Scene& scene) { BuildLiquidDevScene(scene, LiquidDevOptionsFromEnvironment()); };
}

engine::SceneManager::Builder RegisterLiquidDevScene() {
    engine::SceneManager::Builder b = LiquidDevSceneBuilder();
    engine::SceneManager::RegisterBuilder(kLiquidDevSceneName, b);
    return b;
}

} // namespace app
