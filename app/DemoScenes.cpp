#include "DemoScenes.h"

#include "GameplayWorld.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "UiBuild.h"
#include "debug/ActionDispatcher.h"
#include "debug/ApplyPhysicsForceManager.h"
#include "debug/DecoratorManager.h"
#include "debug/DeleteParticles.h"
#include "debug/DeleteTriggerBoundingBox.h"
#include "debug/FPSDisplay.h"
#include "debug/GeneratorController.h"
#include "debug/LavaColorPicker.h"
#include "debug/LavaEvents.h"
#include "debug/MouseColliderController.h"
#include "debug/Mover.h"
#include "debug/PlaySoundOnEverySpawn.h"
#include "debug/Rotation.h"
#include "debug/SimpleRotation.h"
#include "debug/TransformToMouseDirection.h"
#include "debug/screenshot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Extension.h"
#include "foundation/Tag.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/MetaballShader.h"
#include "liquid/ResizeQuadEffectController.h"

namespace app {

namespace {

using Brimflow::Brimflow_Spawner;
using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Keeps what the scene's objects share alive, builds the emitters' pools, starts the pouring ones, and
// plays the scene's controls when asked.
class DemoSceneKeeper : public engine::Behaviour {
    ENGINE_COMPONENT(DemoSceneKeeper)
public:
    std::shared_ptr<SceneObject> dropTemplate;
    std::shared_ptr<engine::PhysicsMaterial2D> liquidMaterial, bouncy;
    std::vector<Ref<Brimflow_Spawner>> emitters;
    std::vector<Ref<Brimflow_Spawner>> pourOnStart;
    std::function<void(int frame)> autopilot;
    std::function<void()> gizmos;
    int frame = 0;

    void Start() override {
        for (auto& e : emitters)
            if (e) e->SetupParticles(false);
        for (auto& e : pourOnStart)
            if (e) e->Spawn();
        ReportMissingDemoReferences();
    }
    void Update() override {
        if (autopilot) autopilot(frame);
        ++frame;
        if (gizmos && engine::DebugLines::enabled()) gizmos();
    }
};

SceneObject* Box(engine::Scene& scene, const char* name, SceneObject* parent, Vector3 at, Vector2 size,
                 Color color, bool collider = true, const char* sprite = "sprites/square.svg") {
    SceneObject* o = parent ? SceneObject::Create(name, parent) : scene.CreateObject(name);
    if (parent)
        o->transform()->setLocalPosition(at);
    else
        o->transform()->setPosition(at);
    o->transform()->setLocalScale({size.x, size.y, 1});
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(sprite, 64.0f);
    sr->color = color;
    if (collider) o->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    return o;
}

engine::Text* Label(SceneObject* canvas, const char* name, Vector2 anchor, Vector2 at,
                    const std::string& text, float size, Color color) {
    SceneObject* o = SceneObject::Create(name, canvas);
    UiRectAnchored(o, anchor, at, {700, 220});
    return UiText(o, text, size, color);
}

struct Rig {
    DemoSceneKeeper* keeper;
    std::shared_ptr<engine::Material> material;
    SceneObject* canvas;
};

Rig MakeRig(engine::Scene& scene, Color backdrop, const DemoSceneOptions& options) {
    BuildMainCamera(scene, backdrop);
    std::shared_ptr<engine::Material> material =
        BuildLiquidEffect(scene, nullptr, "EffectCamera", 270).material;

    SceneObject* ground = scene.CreateObject("GroundZone");
    ground->setTag(Tag::Ground);
    ground->transform()->setPosition({0, -8.0f, 0});
    auto* groundBox = ground->AddComponent<engine::BoxCollider2D>();
    groundBox->setSize({40, 1});
    groundBox->setIsTrigger(true);

    auto* keeper = scene.CreateObject("DemoScene")->AddComponent<DemoSceneKeeper>();
    std::shared_ptr<SceneObject> t = SceneObject::CreateDetached("Drop");
    t->setLayer(kDropLayer);
    auto* drop = t->AddComponent<MetaballParticleClass>();
    drop->MObject = t.get();
    drop->endSize = 0.2f;
    drop->Velocity_Limiter_X = {-12, 12};
    drop->Velocity_Limiter_Y = {-12, 12};
    t->AddComponent<engine::Rigidbody2D>();
    t->AddComponent<engine::CircleCollider2D>()->setRadius(0.05f);
    t->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Load("sprites/liquid/drop.svg", 64.0f / 0.24f);
    keeper->dropTemplate = t;
    keeper->liquidMaterial = std::make_shared<engine::PhysicsMaterial2D>(0.0f, 0.0f);

    SceneObject* canvas = scene.CreateObject("DemoCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::DebugLines::setEnabled(options.gizmos);
    FPSDisplay::AddOverlay(scene, options.overlay);
    return {keeper, material, canvas};
}

// Holds a body on its axle: it may turn, not move.
class Axle : public engine::Behaviour {
    ENGINE_COMPONENT(Axle)
public:
    Vector2 at;
    void FixedUpdate() override {
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
            rb->setVelocity({0, 0});
            rb->setPosition(at);
        }
    }
};

Brimflow_Spawner* Emitter(engine::Scene& scene, Rig& rig, const char* name, SceneObject* parent, Vector3 at,
                          Color fill, Color stroke, int drops, float speed, float lifeTime, bool pour) {
    SceneObject* o = parent ? SceneObject::Create(name, parent) : scene.CreateObject(name);
    if (parent)
        o->transform()->setLocalPosition(at);
    else
        o->transform()->setPosition(at);
    auto* e = o->AddComponent<Brimflow_Spawner>();
    e->DropObject = rig.keeper->dropTemplate.get();
    e->DropCount = drops;
    e->FillColor = fill;
    e->StrokeColor = stroke;
    e->WaterMaterial = rig.material;
    e->SimulateOnAwake = false;
    e->LifeTime = lifeTime;
    e->DelayBetweenParticles = 0.01f;
    e->Speed = speed;
    e->size = 1.0f;
    e->ColliderSize = 0.05f;
    e->SpeedLimiterX = {-12, 12};
    e->SpeedLimiterY = {-12, 12};
    e->TrailStartSize = 0.0f;
    e->PhysicMat = rig.keeper->liquidMaterial.get();
    e->FreezeRotation = true;
    rig.keeper->emitters.push_back(e);
    if (pour) rig.keeper->pourOnStart.push_back(e);
    return e;
}

const Color kWater{0.0f, 0.44f, 1.0f, 1.0f}, kWaterRim{0.3f, 0.7f, 1.0f, 1.0f};
const Color kInk = Color::FromBytes(0x4A, 0x2C, 0x4F);

engine::ParticleSystem* Puff(engine::Scene& scene, const char* name, Color color, int burst) {
    SceneObject* o = scene.CreateObject(name);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = 0.8f;
    ps->main.startColor = color;
    ps->main.startSizeMin = 0.15f;
    ps->main.startSizeMax = 0.35f;
    ps->main.startSpeedMin = 0.5f;
    ps->main.startSpeedMax = 2.0f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, burst}};
    return ps;
}

// --- the jet-propelled body
void BuildJet(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, Color::FromBytes(0xd8, 0xee, 0xfb), options);
    Box(scene, "Floor", nullptr, {0, -4.6f, 0}, {12, 0.6f}, kInk);
    Box(scene, "WallLeft", nullptr, {-3.1f, 0, 0}, {0.4f, 12}, kInk);
    Box(scene, "WallRight", nullptr, {3.1f, 0, 0}, {0.4f, 12}, kInk);
    SceneObject* body = scene.CreateObject("JetBody");
    body->transform()->setPosition({0, -3.0f, 0});
    auto* rb = body->AddComponent<engine::Rigidbody2D>();
    rb->setGravityScale(0.6f);
    body->AddComponent<engine::BoxCollider2D>()->setSize({1.4f, 0.7f});
    Box(scene, "Hull", body, {0, 0, 0}, {1.4f, 0.7f}, Color::FromBytes(0xf0, 0x6a, 0x3a), false);
    auto* force = body->AddComponent<ApplyPhysicsForceManager>();
    force->rb = rb;
    force->jet1 =
        Emitter(scene, rig, "Jet1", body, {-0.5f, -0.55f, 0}, kWater, kWaterRim, 300, 8, 1.2f, false);
    force->jet2 =
        Emitter(scene, rig, "Jet2", body, {0.5f, -0.55f, 0}, kWater, kWaterRim, 300, 8, 1.2f, false);
    auto* sound = body->AddComponent<PlaySoundOnEverySpawn>();
    for (auto* jet : {force->jet1.get(), force->jet2.get()}) {
        jet->OnSpawnerEmitingParticle.AddPersistentListener(
            [force](SceneObject* a, SceneObject* b) { force->ApplyForceToBody(a, b); });
        jet->OnSpawnerAboutStart.AddPersistentListener(
            [sound](SceneObject*, SceneObject*) { sound->PlaySound(); });
    }
    Label(rig.canvas, "Help", {0.5f, 1}, {0, -160}, "Up: jets   Left/Right: turn   R: reset", 44, kInk);
    rig.keeper->autopilot = [](int f) {
        if (f == 1) engine::ScriptedInput::KeyDown(engine::KeyCode::UpArrow);
        if (f == 40) engine::ScriptedInput::KeyDown(engine::KeyCode::LeftArrow);
        if (f == 55) engine::ScriptedInput::KeyUp(engine::KeyCode::LeftArrow);
    };
    if (!options.autoplay) rig.keeper->autopilot = nullptr;
    rig.keeper->gizmos = [body] {
        Extension::DrawGizmosCircle(body->transform(), body->transform()->position(),
                                    engine::Quaternion::Euler(90, 0, 0), 1.0f, Color(1, 0, 0, 1));
    };
}

// --- the water-wheel generator
void BuildGenerator(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, Color::FromBytes(0x2b, 0x2d, 0x42), options);
    SceneObject* wheel = scene.CreateObject("WaterWheel");
    wheel->transform()->setPosition({0.3f, -0.6f, 0});
    auto* rb = wheel->AddComponent<engine::Rigidbody2D>();
    rb->setGravityScale(0);
    wheel->AddComponent<Axle>()->at = {0.3f, -0.6f};
    rb->setMass(0.05f);
    rb->setAngularDrag(0.2f);
    Box(scene, "Hub", wheel, {0, 0, 0}, {0.5f, 0.5f}, Color::FromBytes(0x8d, 0x99, 0xae), false,
        "sprites/circle.svg");
    for (int i = 0; i < 8; ++i) {
        const float a = 0.7853982f * i;
        SceneObject* blade = Box(scene, "Paddle", wheel, {-std::sin(a) * 0.8f, std::cos(a) * 0.8f, 0},
                                 {0.12f, 1.1f}, Color::FromBytes(0xed, 0xf2, 0xf4));
        blade->transform()->setLocalEulerAngles({0, 0, 45.0f * i});
    }
    auto* gen = wheel->AddComponent<GeneratorController>();
    SceneObject* lampObj = Box(scene, "Lamp", nullptr, {1.7f, 2.6f, 0}, {1.0f, 1.0f},
                               Color(1, 0.85f, 0.3f, 0), false, "sprites/circle.svg");
    Box(scene, "LampOutline", nullptr, {1.7f, 2.6f, 0.1f}, {1.1f, 1.1f}, Color(1, 1, 1, 0.25f), false,
        "sprites/circle.svg");
    gen->lamp = lampObj->GetComponent<engine::SpriteRenderer>();
    gen->point = lampObj->AddComponent<engine::Light>();
    gen->_text = Label(rig.canvas, "Volts", {0, 1}, {380, -260}, "Volts \n00.00", 56, Color::white());
    gen->_text2 = Label(rig.canvas, "Rpm", {1, 1}, {-380, -260}, "RPM \n 0", 56, Color::white());
    gen->brimflow =
        Emitter(scene, rig, "Pour", nullptr, {-0.65f, 4.2f, 0}, kWater, kWaterRim, 700, 6, 0.0f, true);
    SceneObject* drain =
        Box(scene, "Drain", nullptr, {0, -4.8f, 0}, {8, 0.4f}, Color::FromBytes(0x8d, 0x99, 0xae));
    drain->AddComponent<DeleteParticles>();
    Label(rig.canvas, "Help", {0.5f, 0}, {0, 200}, "Hold left: faster   right: slower", 44, Color::white());
    if (options.autoplay)
        rig.keeper->autopilot = [](int f) {
            if (f == 1) engine::ScriptedInput::MouseDown(0, {10, 10});
        };
}

// --- lava meeting water
void BuildLava(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, Color::FromBytes(0x1d, 0x1b, 0x2a), options);
    Box(scene, "Basin", nullptr, {0, -4.3f, 0}, {5.4f, 0.4f}, Color::FromBytes(0x55, 0x4e, 0x66));
    Box(scene, "BasinLeft", nullptr, {-2.9f, -2.8f, 0}, {0.4f, 3.4f}, Color::FromBytes(0x55, 0x4e, 0x66));
    Box(scene, "BasinRight", nullptr, {2.9f, -2.8f, 0}, {0.4f, 3.4f}, Color::FromBytes(0x55, 0x4e, 0x66));
    Brimflow_Spawner* water =
        Emitter(scene, rig, "Water", nullptr, {1.6f, 2.5f, 0}, kWater, kWaterRim, 500, 4, 0.0f, true);
    water->ParticlesTag = Tag::Player;
    SceneObject* lavaMouth = scene.CreateObject("LavaMouth");
    lavaMouth->transform()->setPosition({-1.6f, 3.6f, 0});
    lavaMouth->transform()->setLocalEulerAngles({0, 0, 120});
    Brimflow_Spawner* lava = Emitter(scene, rig, "Lava", lavaMouth, {0, 0, 0}, Color(1, 0.35f, 0.05f, 1),
                                     Color(1, 0.8f, 0.2f, 1), 400, 4, 0.0f, true);
    lava->DelayBetweenParticles = 0.03f;
    lavaMouth->AddComponent<Rotation>()->amount = 0.3f;
    auto* picker = lavaMouth->AddComponent<LavaColorPicker>();
    picker->Spawner = lava;
    picker->Colors = {Color(1, 0.35f, 0.05f, 1), Color(1, 0.5f, 0.1f, 1), Color(0.95f, 0.2f, 0.05f, 1)};
    auto* events = scene.CreateObject("LavaEvents")->AddComponent<LavaEvents>();
    events->steamP = {Puff(scene, "Steam", Color(1, 1, 1, 0.7f), 12), nullptr, nullptr, nullptr};
    lava->OnCollisionEnterList.AddPersistentListener(
        [events](SceneObject* a, SceneObject* b) { events->OnCollideLava(a, b); });
    Label(rig.canvas, "Help", {0.5f, 1}, {0, -160}, "Lava meets water: rock and steam", 44, Color::white());
}

// --- pouring towards the pointer
void BuildPointer(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, Color::FromBytes(0xfb, 0xe9, 0xd0), options);
    Box(scene, "Floor", nullptr, {0, -4.6f, 0}, {12, 0.6f}, kInk);
    Brimflow_Spawner* e = Emitter(scene, rig, "Hose", nullptr, {0, 0, 0}, Color(0.9f, 0.3f, 0.5f, 1),
                                  Color(1, 0.6f, 0.75f, 1), 600, 10, 3.0f, false);
    SceneObject* hose = e->gameObject();
    Box(scene, "Nozzle", hose, {0, 0.25f, 0}, {0.3f, 0.6f}, Color::FromBytes(0x2a, 0x9d, 0x8f), false);
    hose->AddComponent<TransformToMouseDirection>();
    SceneObject* finger = scene.CreateObject("Finger");
    finger->AddComponent<engine::CircleCollider2D>()->setRadius(0.4f);
    finger->AddComponent<MouseColliderController>();
    Label(rig.canvas, "Help", {0.5f, 1}, {0, -160}, "Hold to pour towards the pointer", 44, kInk);
    if (options.autoplay)
        rig.keeper->autopilot = [](int f) {
            const float w = static_cast<float>(engine::Screen::width()),
                        h = static_cast<float>(engine::Screen::height());
            const float a = f * 0.03f;
            const Vector2 at{w * (0.5f + 0.35f * std::cos(a)), h * (0.3f + 0.1f * std::sin(a))};
            if (f == 1)
                engine::ScriptedInput::MouseDown(0, at);
            else
                engine::ScriptedInput::MouseMove(at);
        };
}

// --- the plates conveyor
void BuildPlates(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, Color::FromBytes(0xe9, 0xf5, 0xdb), options);
    auto* mover = scene.CreateObject("Conveyor")->AddComponent<Mover>();
    for (int i = 0; i < 6; ++i) {
        SceneObject* plate = scene.CreateObject("Plate" + std::to_string(i));
        plate->transform()->setPosition({-9.0f + 3.5f * i, -3.0f, 0});
        auto* rb = plate->AddComponent<engine::Rigidbody2D>();
        rb->setBodyType(engine::RigidbodyType2D::Kinematic);
        plate->AddComponent<engine::BoxCollider2D>()->setSize({1.6f, 0.2f});
        Box(scene, "Dish", plate, {0, 0, 0}, {1.6f, 0.2f}, Color::FromBytes(0xff, 0xff, 0xff), false);
        Box(scene, "LipLeft", plate, {-0.75f, 0.2f, 0}, {0.1f, 0.4f}, Color::white());
        Box(scene, "LipRight", plate, {0.75f, 0.2f, 0}, {0.1f, 0.4f}, Color::white());
        SceneObject* trigger = SceneObject::Create("trigger", plate);
        auto* t = trigger->AddComponent<engine::BoxCollider2D>();
        t->setSize({1.4f, 0.4f});
        t->setIsTrigger(true);
        mover->Plates.push_back(plate);
    }
    Box(scene, "Belt", nullptr, {0, -3.4f, 0}, {12, 0.3f}, kInk, false);
    SceneObject* bucket = scene.CreateObject("Bucket");
    bucket->transform()->setPosition({0, 2.4f, 0});
    bucket->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    Box(scene, "BucketBody", bucket, {0, 0, 0}, {0.9f, 0.7f}, Color::FromBytes(0x6a, 0x99, 0x4e), false);
    auto* tip = bucket->AddComponent<SimpleRotation>();
    Brimflow_Spawner* sauce =
        Emitter(scene, rig, "Sauce", bucket, {0, -0.45f, 0}, Color(0.55f, 0.25f, 0.1f, 1),
                Color(0.8f, 0.5f, 0.3f, 1), 500, 2, 6.0f, true);
    tip->brimflow = sauce;
    sauce->OnSpawnerAboutStart.AddPersistentListener(
        [tip](SceneObject*, SceneObject*) { tip->StartRotation(); });
    SceneObject* grill =
        Box(scene, "HotPlate", nullptr, {2.0f, -4.3f, 0}, {1.4f, 0.3f}, Color(0.9f, 0.25f, 0.1f, 1));
    auto* hot = grill->AddComponent<DeleteTriggerBoundingBox>();
    hot->SteamPS = {Puff(scene, "Steam", Color(1, 1, 1, 0.7f), 8), nullptr, nullptr};
    sauce->OnCollisionEnterList.AddPersistentListener(
        [hot](SceneObject* a, SceneObject* b) { hot->DeleteOnCollide(a, b); });
    Label(rig.canvas, "Help", {0.5f, 1}, {0, -160}, "Plates run under the sauce", 44, kInk);
}

// --- the scored shape fill
void BuildShapeFill(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, Color::FromBytes(0xfd, 0xf0, 0xd5), options);
    const Color cup = Color::FromBytes(0x7b, 0x61, 0xff);
    std::vector<SceneObject*> shapes;
    for (int i = 0; i < 3; ++i) {
        const float x = -2.0f + 2.0f * i;
        Box(scene, "CupBottom", nullptr, {x, -3.2f, 0}, {1.6f, 0.2f}, cup);
        Box(scene, "CupLeft", nullptr, {x - 0.8f, -2.5f, 0}, {0.15f, 1.6f}, cup);
        Box(scene, "CupRight", nullptr, {x + 0.8f, -2.5f, 0}, {0.15f, 1.6f}, cup);
        SceneObject* shape = scene.CreateObject("Shape" + std::to_string(i));
        shape->transform()->setPosition({x, -2.6f, 0});
        auto* box = shape->AddComponent<engine::BoxCollider2D>();
        box->setSize({1.4f, 1.0f});
        box->setIsTrigger(true);
        shapes.push_back(shape);
    }
    auto* dispatcher = scene.CreateObject("Dispatcher")->AddComponent<ActionDispatcher>();
    dispatcher->TextScore = Label(rig.canvas, "Score", {0.5f, 1}, {0, -300}, "0", 120, kInk);
    dispatcher->confetti = Puff(scene, "Confetti", Color(1, 0.3f, 0.5f, 1), 40);
    dispatcher->confetti->transform()->setPosition({0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        Brimflow_Spawner* e =
            Emitter(scene, rig, "Pour", nullptr, {-2.0f + 2.0f * i, 3.6f, 0},
                    i == 1 ? Color(1, 0.6f, 0.1f, 1) : kWater, kWaterRim, 120, 1, 0.0f, true);
        e->transform()->setEulerAngles({0, 0, -12.0f + 12.0f * i});
        e->Speed = 3;
        e->DelayBetweenParticles = 0.03f;
        e->ShapeFillCollider2D = {shapes[static_cast<std::size_t>(i)]->GetComponent<engine::BoxCollider2D>()};
        e->ShapeFillCollider2DCount = 1;
        e->ShapeFillAccuracy = 0.5f;
        e->OnValidateShapeFill.AddPersistentListener(
            [dispatcher](SceneObject* a, SceneObject* b) { dispatcher->Scored(a, b); });
    }
    Label(rig.canvas, "Help", {0.5f, 1}, {0, -160}, "Fill the cups to score", 44, kInk);
}

// --- icing with a screenshot key
void BuildScreenshot(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, Color::FromBytes(0xff, 0xe5, 0xec), options);
    Box(scene, "Cake", nullptr, {0, -3.3f, 0}, {4.0f, 1.6f}, Color::FromBytes(0xb5, 0x83, 0x8d));
    Box(scene, "Plate", nullptr, {0, -4.2f, 0}, {5.0f, 0.2f}, Color::white());
    auto* deco = scene.CreateObject("Decorator")->AddComponent<DecoratorManager>();
    deco->Spawner = Emitter(scene, rig, "Icing", nullptr, {0, 1.5f, 0}, Color(1, 1, 1, 1),
                            Color(1, 0.9f, 0.95f, 1), 500, 3, 0.0f, false);
    deco->_colors = {Color(1, 0.4f, 0.6f, 1), Color(0.5f, 0.8f, 1, 1), Color(1, 0.9f, 0.4f, 1),
                     Color(0.6f, 0.9f, 0.5f, 1)};
    scene.CreateObject("ScreenshotKey")->AddComponent<screenshot>();
    Label(rig.canvas, "Help", {0.5f, 1}, {0, -160},
          "Hold to ice, release for a new colour\nSpace: screenshot", 44, kInk);
    if (options.autoplay)
        rig.keeper->autopilot = [](int f) {
            const float w = static_cast<float>(engine::Screen::width()),
                        h = static_cast<float>(engine::Screen::height());
            if (f % 60 == 1) engine::ScriptedInput::MouseDown(0, {w * 0.5f, h * 0.5f});
            if (f % 60 == 45) engine::ScriptedInput::MouseUp(0);
        };
}

struct Demo {
    const char* name;
    void (*build)(engine::Scene&, const DemoSceneOptions&);
};
const Demo kDemos[] = {{"demo-jet", BuildJet},
                       {"demo-generator", BuildGenerator},
                       {"demo-lava", BuildLava},
                       {"demo-pointer", BuildPointer},
                       {"demo-plates", BuildPlates},
                       {"demo-shapefill", BuildShapeFill},
                       {"demo-screenshot", BuildScreenshot}};

bool EnvOn(const char* name) {
    const char* v = std::getenv(name);
    return v && std::string(v) == "1";
}

} // namespace

std::vector<std::string> DemoSceneNames() {
    std::vector<std::string> names;
    for (const Demo& d : kDemos)
        names.push_back(d.name);
    return names;
}

DemoSceneOptions DemoSceneOptionsFromEnvironment() {
    DemoSceneOptions o;
    o.autoplay = EnvOn("BRIMFUL_DEMO_AUTOPLAY");
    o.overlay = EnvOn("BRIMFUL_OVERLAY");
    o.gizmos = EnvOn("BRIMFUL_GIZMOS");
    return o;
}

bool BuildDemoScene(const std::string& name, engine::Scene& scene, const DemoSceneOptions& options) {
    for (const Demo& d : kDemos)
        if (name == d.name) {
            d.build(scene, options);
            return true;
        }
    return false;
}

void RegisterDemoScenes() {
    for (const Demo& d : kDemos) {
        const std::string name = d.name;
        engine::SceneManager::RegisterBuilder(
            name, [name](engine::Scene& s) { BuildDemoScene(name, s, DemoSceneOptionsFromEnvironment()); });
    }
}

namespace {
int Missing(SceneObject* o, const char* cls, const char* field, bool set) {
    if (set) return 0;
    engine::Debug::LogWarning(o->name() + ": " + cls + "." + field + " is not set");
    return 1;
}
} // namespace

int ReportMissingDemoReferences() {
    int n = 0;
    engine::SceneManager::VisitAllObjects(false, [&](SceneObject* o) {
        if (auto* c = o->GetComponent<ApplyPhysicsForceManager>()) {
            n += Missing(o, "ApplyPhysicsForceManager", "rb", bool(c->rb));
            n += Missing(o, "ApplyPhysicsForceManager", "jet1", bool(c->jet1));
            n += Missing(o, "ApplyPhysicsForceManager", "jet2", bool(c->jet2));
        }
        if (auto* c = o->GetComponent<LavaColorPicker>())
            n += Missing(o, "LavaColorPicker", "Spawner", bool(c->Spawner));
        if (auto* c = o->GetComponent<LavaEvents>())
            n += Missing(o, "LavaEvents", "steamP", !c->steamP.empty() && c->steamP[0]);
        if (auto* c = o->GetComponent<ActionDispatcher>()) {
            n += Missing(o, "ActionDispatcher", "TextScore", bool(c->TextScore));
            n += Missing(o, "ActionDispatcher", "confetti", bool(c->confetti));
        }
        if (auto* c = o->GetComponent<DecoratorManager>())
            n += Missing(o, "DecoratorManager", "Spawner", bool(c->Spawner));
        if (auto* c = o->GetComponent<GeneratorController>()) {
            n += Missing(o, "GeneratorController", "brimflow", bool(c->brimflow));
            n += Missing(o, "GeneratorController", "lamp", bool(c->lamp));
            n += Missing(o, "GeneratorController", "_text", bool(c->_text));
        }
        if (auto* c = o->GetComponent<DeleteTriggerBoundingBox>())
            n += Missing(o, "DeleteTriggerBoundingBox", "SteamPS", !c->SteamPS.empty() && c->SteamPS[0]);
        if (o->GetComponent<TransformToMouseDirection>())
            n +=
                Missing(o, "TransformToMouseDirection", "w2", o->GetComponent<Brimflow_Spawner>() != nullptr);
        return true;
    });
    return n;
}

} // namespace app
