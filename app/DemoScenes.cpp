/*
 * Builds the seven liquid demos and makes them loadable by name. RegisterDemoScenes gives the
 * scene manager a builder for each name; when a scene is loaded, the builder reads its options
 * from the environment and BuildDemoScene runs the matching build function. Each build function
 * calls MakeRig first, because emitters take their drop, materials and bookkeeping from the rig,
 * and then places solids, art and emitters and hooks up events, controls and an optional
 * autopilot. DemoSceneKeeper holds what they share: its Start prepares the emitters, begins the
 * pouring ones and reports unset references, and its Update drives the scene frame by frame.
 */
#include "DemoScenes.h"

#include "GameplayWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "GameplayDrops.h"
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
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/particles/ParticleSystemRenderer.h"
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

// Keeps what the scene's objects share alive, builds the emitters' pools, starts the pouring ones, runs
// the scene's own controls each frame and plays them when asked.
class DemoSceneKeeper : public engine::Behaviour {
    ENGINE_COMPONENT(DemoSceneKeeper)
public:
    // Emitters are handed bare pointers to the drop template and the liquid's physics material, so
    // the keeper has to hold these for as long as the emitters use them.
    std::shared_ptr<SceneObject> dropTemplate;
    std::shared_ptr<engine::PhysicsMaterial2D> liquidMaterial, bouncy;
    // Every emitter made by Emitter is listed here; pourOnStart repeats those that begin without
    // waiting for input.
    std::vector<Ref<Brimflow_Spawner>> emitters;
    std::vector<Ref<Brimflow_Spawner>> pourOnStart;
    std::function<void()> controls;
    std::function<void(int frame)> autopilot;
    std::function<void()> gizmos;
    int frame = 0;

    // All pools are set up before the first Spawn, and both lists are complete by now because the
    // build function filled them. An emitter that has gone since is skipped.
    void Start() override {
        for (auto& e : emitters)
            if (e) e->SetupParticles(false);
        for (auto& e : pourOnStart)
            if (e) e->Spawn();
        ReportMissingDemoReferences();
    }
    void Update() override {
        if (controls) controls();
        // The autopilot runs after the controls and gets the count before it is raised, so its
        // first call sees frame 0. The autopilots time their presses by this count, which is why
        // it must go up by exactly one per update.
        if (autopilot) autopilot(frame);
        ++frame;
        if (gizmos && engine::DebugLines::enabled()) gizmos();
    }
};

// The position is local to the parent when there is one and a world position otherwise, so the
// same numbers mean different places in the two cases.
SceneObject* Place(engine::Scene& scene, const char* name, SceneObject* parent, Vector3 at) {
    SceneObject* o = parent ? SceneObject::Create(name, parent) : scene.CreateObject(name);
    if (parent)
        o->transform()->setLocalPosition(at);
    else
        o->transform()->setPosition(at);
    return o;
}

SceneObject* Box(engine::Scene& scene, const char* name, SceneObject* parent, Vector3 at, Vector2 size,
                 Color color, bool collider = true, const char* sprite = "sprites/square.svg") {
    SceneObject* o = Place(scene, name, parent, at);
    // The size goes into the scale, so the collider stays 1 by 1 and is stretched along with the
    // picture. Anything parented to a box would be stretched too.
    o->transform()->setLocalScale({size.x, size.y, 1});
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(sprite, 64.0f);
    sr->color = color;
    if (collider) o->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    return o;
}

// A collider without a picture (the picture is a piece of art drawn over it, or the backdrop's counter).
SceneObject* Solid(engine::Scene& scene, const char* name, SceneObject* parent, Vector3 at, Vector2 size) {
    // Unlike Box, this puts the size into the collider and leaves the scale at 1, so art and parts
    // parented to a solid keep their own proportions.
    SceneObject* o = Place(scene, name, parent, at);
    o->AddComponent<engine::BoxCollider2D>()->setSize(size);
    return o;
}

// A piece of SVG art `width` units wide, drawn at `order` (the liquid is drawn at 0).
engine::SpriteRenderer* Art(engine::Scene& scene, const char* name, SceneObject* parent, Vector3 at,
                            const char* svg, float width, int order = 1) {
    SceneObject* o = Place(scene, name, parent, at);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(svg, 100.0f);
    sr->sortingOrder = order;
    // One factor for both axes keeps the art's proportions: a sprite 4 units wide asked to be 2
    // wide gets 0.5. A sprite that is missing or has no width keeps scale 1, which avoids dividing
    // by zero.
    const float w = sr->sprite ? sr->sprite->size().x : 0.0f;
    const float k = w > 0 ? width / w : 1.0f;
    o->transform()->setLocalScale({k, k, 1});
    return sr;
}

// The bar behind the demos: the wall and the wooden counter, its top at `counterTop`, with a collider
// along the top; `night` dims the wall for the glowing demos.
void Backdrop(engine::Scene& scene, float counterTop, bool night) {
    SceneObject* o = scene.CreateObject("Backdrop");
    // The offset from the picture's centre brings the painted counter's top to counterTop.
    // Changing the art means changing this number, or the liquid will seem to rest above or below
    // the wood.
    o->transform()->setPosition({0, counterTop + 3.18f, 5});
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(
        night ? "sprites/demo/backdrop_night.svg" : "sprites/gameplay/backdrop.svg", 100.0f);
    // Far enough back to stay behind the art drawn at -1, such as the cups' backs and the conveyor
    // belt.
    sr->sortingOrder = -10;
    // The collider is 1 high, so its centre goes half a unit down: for a top of -3 it spans -4 to
    // -3.
    Solid(scene, "Counter", nullptr, {0, counterTop - 0.5f, 0}, {8, 1});
}

engine::Text* Label(SceneObject* canvas, const char* name, Vector2 anchor, Vector2 at,
                    const std::string& text, float size, Color color) {
    SceneObject* o = SceneObject::Create(name, canvas);
    UiRectAnchored(o, anchor, at, {900, 140});
    return UiText(o, text, size, color);
}

// A label on a cream card, anchored at a point of the screen (reference pixels).
engine::Text* Card(SceneObject* canvas, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                   const std::string& text, float fontSize) {
    SceneObject* o = SceneObject::Create(name, canvas);
    UiRectAnchored(o, anchor, at, size);
    UiImage(o, "sprites/rounded_panel.svg", Color::FromBytes(0xFF, 0xF6, 0xE9, 0xE6));
    // The text is a child of the card, so it moves with it, and it takes the card's name plus
    // "Text", as in "HelpText".
    SceneObject* label = SceneObject::Create(std::string(name) + "Text", o);
    StretchedRect(label, 12);
    return UiText(label, text, fontSize, InkColor());
}

// The controls line on a card at the top of the screen.
void Help(SceneObject* canvas, const std::string& text, int lines = 1) {
    // One line gives a height of 86 and two give 142. The centre is put 40 plus half the height
    // below the screen's top, at -83 or -111, so the gap above the card stays 40 however many
    // lines it has.
    const float h = 30.0f + 56.0f * static_cast<float>(lines);
    Card(canvas, "Help", {0.5f, 1}, {0, -40 - h / 2}, {1000, h}, text, 44);
}

// What MakeRig hands to a build function. The keeper and the canvas are plain pointers to things
// living in the scene; the liquid's material is shared with the emitters.
struct Rig {
    DemoSceneKeeper* keeper;
    std::shared_ptr<engine::Material> material;
    SceneObject* canvas;
};

// The common base of the demos: camera, liquid effect, ground, keeper and canvas. It must run
// before any call to Emitter, which reads the material from the rig and the template from its
// keeper.
Rig MakeRig(engine::Scene& scene, Color backdrop, const DemoSceneOptions& options) {
    BuildMainCamera(scene, backdrop);
    std::shared_ptr<engine::Material> material =
        BuildLiquidEffect(scene, nullptr, "EffectCamera", 540).material;

    // A wide strip from -8.5 to -7.5, well below the counters at -3 and -3.4, to meet whatever
    // falls past them. As a trigger it notices contact without stopping anything.
    SceneObject* ground = scene.CreateObject("GroundZone");
    ground->setTag(Tag::Ground);
    ground->transform()->setPosition({0, -8.0f, 0});
    auto* groundBox = ground->AddComponent<engine::BoxCollider2D>();
    groundBox->setSize({40, 1});
    groundBox->setIsTrigger(true);

    auto* keeper = scene.CreateObject("DemoScene")->AddComponent<DemoSceneKeeper>();
    // The game's drop, without its trail.
    keeper->dropTemplate = MakeGameDropTemplate(false);
    keeper->liquidMaterial = MakeGameLiquidMaterial();

    SceneObject* canvas = scene.CreateObject("DemoCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    // The debug lines are a global switch, so it is set either way; otherwise the choice made for
    // an earlier scene would carry over to this one.
    engine::DebugLines::setEnabled(options.gizmos);
    FPSDisplay::AddOverlay(scene, options.overlay);
    return {keeper, material, canvas};
}

// Holds a body on its axle: it may turn, not move.
class Axle : public engine::Behaviour {
    ENGINE_COMPONENT(Axle)
public:
    // The world point the body is held at. It has to be set to where the body is placed, or the
    // first physics step moves the body somewhere else.
    Vector2 at;
    // Pushes from the drops would otherwise carry the body away, so each physics step clears its
    // velocity and puts it back. The angular velocity is left alone, which is what lets it turn.
    // Without a rigid body on the same object nothing happens.
    void FixedUpdate() override {
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
            rb->setVelocity({0, 0});
            rb->setPosition(at);
        }
    }
};

// Makes an emitter with the settings the demos share and enters it with the keeper. It does not
// start by itself: with `pour` the keeper starts it after the pools are built, and without it the
// scene's controls or components have to.
Brimflow_Spawner* Emitter(engine::Scene& scene, Rig& rig, const char* name, SceneObject* parent, Vector3 at,
                          Color fill, Color stroke, int drops, float speed, float lifeTime, bool pour) {
    SceneObject* o = Place(scene, name, parent, at);
    auto* e = o->AddComponent<Brimflow_Spawner>();
    // A bare pointer: the keeper owns the template, as it does the physics material further down.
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
    // The fastest emitters here, the jets, are given speed 11, which fits inside these limits. A
    // faster one would need them widened.
    e->SpeedLimiterX = {-12, 12};
    e->SpeedLimiterY = {-12, 12};
    e->TrailStartSize = 0.0f;
    e->PhysicMat = rig.keeper->liquidMaterial.get();
    e->GravityScale = kLiquidGravityScale;
    e->FreezeRotation = true;
    // An emitter left out of this list would not have its pool set up by the keeper's Start.
    rig.keeper->emitters.push_back(e);
    if (pour) rig.keeper->pourOnStart.push_back(e);
    return e;
}

// The drink colours the demos pour (the game's palette) and their rims.
Color Hex(uint32_t rgb) {
    // Each cast keeps the low eight bits of the shifted number: 0x1E90FF gives 0x1E, then 0x90 out
    // of 0x1E90, then 0xFF.
    return Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                            static_cast<uint8_t>(rgb));
}
Color Rim(Color c) {
    // Moves each channel 45% of the way to white, so 0.2 becomes 0.56 and 1 stays 1; no channel
    // can pass 1. The rim is opaque whatever the colour's own alpha.
    return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, 1};
}
const Color kCuracao = Hex(0x1E90FF), kMint = Hex(0x3DDBB4), kStrawberry = Hex(0xF0334B),
            kOrange = Hex(0xFF8A1E), kLemon = Hex(0xFFD93B), kLime = Hex(0x8BD13A), kGrape = Hex(0x8E44C9),
            kCola = Hex(0x7A3B1E), kMilk = Hex(0xFFF8EE), kPink = Hex(0xFF7EB6);
const Color kWall = Hex(0xF7C8A0), kNight = Hex(0x2E2440);

// Makes a particle system that waits until something plays it, then throws out `burst` particles
// at once. The settings are those of a soft puff; a caller may replace them afterwards, as the
// confetti does.
engine::ParticleSystem* Puff(engine::Scene& scene, const char* name, Color color, int burst) {
    SceneObject* o = scene.CreateObject(name);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    auto* look = o->GetComponent<engine::ParticleSystemRenderer>();
    // Uses the renderer that came with the particle system if there is one, so the object does not
    // end up with two.
    if (!look) look = o->AddComponent<engine::ParticleSystemRenderer>();
    look->sortingOrder = 3; // in front of the art
    ps->main.playOnAwake = false;
    // Stopped and emptied before the settings change, so nothing emitted with the default ones
    // stays on screen.
    ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = 0.8f;
    ps->main.startColor = color;
    ps->main.startSizeMin = 0.15f;
    ps->main.startSizeMax = 0.35f;
    ps->main.startSpeedMin = 0.5f;
    ps->main.startSpeedMax = 2.0f;
    // No steady stream: all the particles come from the single burst at time 0.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, burst}};
    return ps;
}

// Lets the autopilots aim at a place in the scene, whatever the window's size. Without a main
// camera it falls back to the screen's origin.
Vector2 ScreenPoint(Vector3 world) {
    if (engine::Camera* cam = engine::Camera::main()) {
        const Vector3 p = cam->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    return {0, 0};
}

// --- the jet-propelled body
// A sound player for a demo: a child object with an audio source holding one of the generated sounds,
// played only when asked.
engine::AudioSource* DemoSound(SceneObject* parent, const char* name, const char* sound, float volume) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setClip(engine::AudioClip::LoadGenerated(sound));
    source->setVolume(volume);
    return source;
}

// The jet's puffs: one source, copied at start into as many as overlap at the lowest pitch (a puff lasts
// 0.44 s at half pitch and a new one starts about every 0.067 s).
constexpr int kJetSoundSources = 8;

// The pod weighs 3, so the fixed turning torque leans it at a pace a player can steer (its angular drag
// stops the turn soon after the key is let go), and falls under a third of gravity, so the two jets'
// recoil (about twice its weight) lifts it clearly. It stands on legs so the jets' mouths pour into free
// air from the start.
void BuildJet(engine::Scene& scene, const DemoSceneOptions& options) {
    // A room with a pod lifted by two liquid jets, steered with the arrow keys.
    Rig rig = MakeRig(scene, kWall, options);
    const float top = -3.0f;
    Backdrop(scene, top, false);
    // The inner faces of the two edges are at -2.8 and 2.8 and the shelf's underside is at 3.43,
    // so the pod is kept in view from the sides and from above.
    Solid(scene, "EdgeLeft", nullptr, {-3.05f, 0, 0}, {0.5f, 12});
    Solid(scene, "EdgeRight", nullptr, {3.05f, 0, 0}, {0.5f, 12});
    SceneObject* shelf = Solid(scene, "Shelf", nullptr, {0, 3.55f, 0}, {6, 0.24f});
    Art(scene, "ShelfArt", shelf, {0, 0, 0}, "sprites/demo/shelf.svg", 6.0f, 2);
    // The feet reach 0.95 below the body's centre (0.6 plus half of 0.7), so at 0.96 the pod
    // starts a hair above the counter instead of inside it.
    SceneObject* body = Place(scene, "JetBody", nullptr, {0, top + 0.96f, 0});
    auto* rb = body->AddComponent<engine::Rigidbody2D>();
    rb->setMass(3.0f);
    rb->setGravityScale(0.32f);
    rb->setAngularDrag(5.0f);
    rb->setDrag(0.3f);
    Solid(scene, "Hull", body, {0, 0, 0}, {1.6f, 0.7f});
    // The legs' inner faces are at 0.54 on either side and the jets at 0.32, so the streams leave
    // between the legs without hitting them.
    Solid(scene, "LegLeft", body, {-0.62f, -0.6f, 0}, {0.16f, 0.7f});
    Solid(scene, "LegRight", body, {0.62f, -0.6f, 0}, {0.16f, 0.7f});
    Art(scene, "Pod", body, {0, -0.3f, 0}, "sprites/demo/jet_pod.svg", 2.0f, 2);
    auto* force = body->AddComponent<ApplyPhysicsForceManager>();
    force->rb = rb;
    // Both jets are children of the body, so they move and tilt with it. They sit at -0.5, below
    // the hull's underside at -0.35, which keeps the drops from starting inside the hull.
    force->jet1 =
        Emitter(scene, rig, "Jet1", body, {-0.32f, -0.5f, 0}, kCuracao, Rim(kCuracao), 300, 11, 1.0f, false);
    force->jet2 =
        Emitter(scene, rig, "Jet2", body, {0.32f, -0.5f, 0}, kMint, Rim(kMint), 300, 11, 1.0f, false);
    engine::AudioSource* puff = DemoSound(body, "JetSound", "demo_jet", 0.5f);
    // Puffs of 0.44 s started every 0.067 s overlap about 6.6 at a time, so eight entries leave
    // some room. At this point every entry refers to the same source.
    force->fx.assign(kJetSoundSources, engine::Ref<engine::AudioSource>(puff));
    auto* sound = body->AddComponent<PlaySoundOnEverySpawn>();
    sound->sfx = DemoSound(body, "SpawnSound", "demo_spawn", 0.8f);
    // Both jets report to the same two components. The listeners capture bare pointers, which
    // holds because those components are on the body the jets are parented to.
    for (auto* jet : {force->jet1.get(), force->jet2.get()}) {
        jet->OnSpawnerEmitingParticle.AddPersistentListener(
            [force](SceneObject* a, SceneObject* b) { force->ApplyForceToBody(a, b); });
        jet->OnSpawnerAboutStart.AddPersistentListener(
            [sound](SceneObject*, SceneObject*) { sound->PlaySound(); });
    }
    Help(rig.canvas, "Up: jets   Left / Right: turn   R: back");
    // Lift off and hover about the middle of the room (Up held while below it), lean left and right, cut
    // the jets, land, and go back to the start.
    if (options.autoplay)
        rig.keeper->autopilot = [rb](int f) {
            using engine::KeyCode;
            using engine::ScriptedInput;
            // The run repeats every 600 frames, ten seconds at 60 frames a second.
            const int t = f % 600;
            const bool flying = t >= 20 && t < 420;
            // Holds the height by switching: the key is down while the pod is below -0.2 and up
            // above it. From frame 420 `flying` is false, so the key is let go and the pod comes
            // down.
            const bool up = flying && rb->position().y < -0.2f;
            // Compared with the key's present state, so an event is sent only when it has to
            // change and not on every frame.
            if (up != engine::Input::GetKey(KeyCode::UpArrow)) {
                if (up)
                    ScriptedInput::KeyDown(KeyCode::UpArrow);
                else
                    ScriptedInput::KeyUp(KeyCode::UpArrow);
            }
            // Short presses: a lean left, one right, a small one left; then back to the start.
            struct Press {
                // Frames within the 600-frame run at which the key goes down and comes up again.
                int down, up;
                KeyCode key;
            };
            // Left is held for 10 and 8 frames and right for 18, so the turning evens out. R comes
            // 120 frames after the jets are cut, leaving two seconds to come down first.
            static constexpr Press kPresses[] = {{180, 190, KeyCode::LeftArrow},
                                                 {250, 268, KeyCode::RightArrow},
                                                 {330, 338, KeyCode::LeftArrow},
                                                 {540, 542, KeyCode::R}};
            for (const Press& p : kPresses) {
                if (t == p.down) ScriptedInput::KeyDown(p.key);
                if (t == p.up) ScriptedInput::KeyUp(p.key);
            }
        };
    rig.keeper->gizmos = [body] {
        Extension::DrawGizmosCircle(body->transform(), body->transform()->position(),
                                    engine::Quaternion::Euler(90, 0, 0), 1.0f, Color(1, 0, 0, 1));
    };
}

// --- the water-wheel generator
void BuildGenerator(engine::Scene& scene, const DemoSceneOptions& options) {
    // Water falls on a wheel that drives a lamp and two readouts; the mouse buttons change the
    // pour.
    Rig rig = MakeRig(scene, kNight, options);
    const float top = -3.4f;
    Backdrop(scene, top, true);
    const Vector2 axle{0.45f, -0.9f};
    SceneObject* wheel = Place(scene, "WaterWheel", nullptr, {axle.x, axle.y, 0});
    auto* rb = wheel->AddComponent<engine::Rigidbody2D>();
    // Without gravity on the wheel only the drops push it.
    rb->setGravityScale(0);
    // The pin gets the same point the wheel was placed at. If one moves, the other must follow.
    wheel->AddComponent<Axle>()->at = axle;
    // Light and with little angular drag, so that small drops can turn the wheel and it runs on
    // for a while; the pod's angular drag, by comparison, is 5.
    rb->setMass(0.05f);
    rb->setAngularDrag(0.2f);
    for (int i = 0; i < 8; ++i) {
        // Eight paddles an eighth of a turn apart (0.7853982 is pi / 4). Paddle 0 is at the top,
        // (0, 0.8), and paddle 2 at the left, (-0.8, 0).
        const float a = 0.7853982f * i;
        SceneObject* blade =
            Solid(scene, "Paddle", wheel, {-std::sin(a) * 0.8f, std::cos(a) * 0.8f, 0}, {0.12f, 1.1f});
        // Turned by the same angle as its place on the circle, so its long side points at the hub.
        // Being 1.1 long and centred at 0.8, it reaches from 0.25 to 1.35, just inside the art's
        // radius of 1.4.
        blade->transform()->setLocalEulerAngles({0, 0, 45.0f * i});
    }
    Art(scene, "WheelArt", wheel, {0, 0, 0}, "sprites/demo/water_wheel.svg", 2.8f, 2);
    auto* gen = wheel->AddComponent<GeneratorController>();
    const Vector3 lampAt{1.55f, 1.55f, 0};
    // The glow starts with alpha 0, so the lamp looks unlit at first. It has no collider, so it
    // cannot get in the water's way.
    SceneObject* lampObj = Box(scene, "Lamp", nullptr, lampAt, {1.3f, 1.3f}, Color(1, 0.85f, 0.3f, 0), false,
                               "sprites/circle.svg");
    // Over the liquid but under the bulb's art, which is drawn at 2.
    lampObj->GetComponent<engine::SpriteRenderer>()->sortingOrder = 1;
    Art(scene, "Bulb", nullptr, {lampAt.x, lampAt.y + 0.12f, 0}, "sprites/demo/bulb.svg", 1.1f, 2);
    gen->lamp = lampObj->GetComponent<engine::SpriteRenderer>();
    gen->point = lampObj->AddComponent<engine::Light>();
    // The two readouts side by side under the controls card, clear of the stream and the lamp.
    gen->_text = Card(rig.canvas, "Volts", {0, 1}, {230, -330}, {380, 170}, "Volts \n00.00", 50);
    gen->_text2 = Card(rig.canvas, "Rpm", {1, 1}, {-230, -330}, {380, 170}, "RPM \n 0", 50);
    // The stream falls at x -0.35, which is 0.8 to the left of the axle, so it strikes the left
    // paddles and turns the wheel anticlockwise. Straight above the axle it would have hardly any
    // leverage.
    gen->brimflow =
        Emitter(scene, rig, "Pour", nullptr, {-0.35f, 3.2f, 0}, kCuracao, Rim(kCuracao), 700, 6, 0.0f, true);
    Art(scene, "Tap", nullptr, {-0.35f, 3.65f, 0}, "sprites/demo/tap.svg", 0.9f, 2);
    // The drain's top is 0.15 above the counter and it is just as wide, so drops meet the drain
    // before they can settle on the wood.
    SceneObject* drain = Solid(scene, "Drain", nullptr, {0, top + 0.05f, 0}, {8, 0.2f});
    drain->AddComponent<DeleteParticles>();
    Art(scene, "Grate", nullptr, {0, top + 0.02f, 0}, "sprites/demo/grate.svg", 5.8f, 2);
    Help(rig.canvas, "Hold left button: faster   right: slower");
    // Speeds the pour up for 2.5 s, lets it run, slows it down for 1.5 s, and again.
    if (options.autoplay)
        rig.keeper->autopilot = [](int f) {
            // Left is up by frame 150 and right is down only from 330 to 420, so the two are never
            // held together and each 480-frame round begins with both up.
            const int t = f % 480;
            if (t == 1) engine::ScriptedInput::MouseDown(0, {10, 10});
            if (t == 150) engine::ScriptedInput::MouseUp(0);
            if (t == 330) engine::ScriptedInput::MouseDown(1, {10, 10});
            if (t == 420) engine::ScriptedInput::MouseUp(1);
        };
}

// --- lava meeting water
void BuildLava(engine::Scene& scene, const DemoSceneOptions& options) {
    // Two streams fall into one basin, and the lava's collisions are passed on to make rock and
    // steam.
    Rig rig = MakeRig(scene, kNight, options);
    const float top = -3.4f;
    Backdrop(scene, top, true);
    Solid(scene, "Basin", nullptr, {0, top + 0.15f, 0}, {5.0f, 0.3f});
    // The walls' inner faces are at 2.3 on either side, and both mouths, at 1.5 and -1.7, are
    // between them, so the streams meet inside the basin.
    Solid(scene, "BasinLeft", nullptr, {-2.45f, top + 1.0f, 0}, {0.3f, 2.0f});
    Solid(scene, "BasinRight", nullptr, {2.45f, top + 1.0f, 0}, {0.3f, 2.0f});
    Art(scene, "BasinArt", nullptr, {0, top + 1.0f, 0}, "sprites/demo/basin.svg", 5.2f, 2);
    Brimflow_Spawner* water =
        Emitter(scene, rig, "Water", nullptr, {1.5f, 2.3f, 0}, kCuracao, Rim(kCuracao), 500, 4, 0.0f, true);
    // Set for the water alone, which gives its drops a tag to tell them from the lava's.
    water->ParticlesTag = Tag::Player;
    water->DelayBetweenParticles = 0.02f;
    // The water sways a little, so it runs off the rock it makes instead of stacking up on it.
    rig.keeper->controls = [water] {
        // Swings up to 6 degrees either way, once in about 2.7 seconds (2 pi / 2.3).
        water->transform()->setEulerAngles({0, 0, 6.0f * std::sin(engine::Time::time() * 2.3f)});
    };
    Art(scene, "Tap", nullptr, {1.5f, 2.75f, 0}, "sprites/demo/tap.svg", 0.9f, 2);
    // A holder that is turned as a whole: the emitter and the spout's art are its children, so
    // they stay lined up however Rotation turns it.
    SceneObject* lavaMouth = Place(scene, "LavaMouth", nullptr, {-1.7f, 2.6f, 0});
    lavaMouth->transform()->setLocalEulerAngles({0, 0, 120});
    Brimflow_Spawner* lava =
        Emitter(scene, rig, "Lava", lavaMouth, {0, 0, 0}, Hex(0xFF5A14), Hex(0xFFC83C), 400, 4, 0.0f, true);
    lava->DelayBetweenParticles = 0.03f;
    Art(scene, "Spout", lavaMouth, {0, 0.3f, 0}, "sprites/demo/nozzle.svg", 0.42f, 2);
    lavaMouth->AddComponent<Rotation>()->amount = 0.3f;
    auto* picker = lavaMouth->AddComponent<LavaColorPicker>();
    picker->Spawner = lava;
    picker->Colors = {Hex(0xFF5A14), Hex(0xFF8A1E), Hex(0xF2330D)};
    auto* events = scene.CreateObject("LavaEvents")->AddComponent<LavaEvents>();
    // Only the first of the four places is filled, and it is the one ReportMissingDemoReferences
    // looks at.
    events->steamP = {Puff(scene, "Steam", Color(1, 1, 1, 0.7f), 12), nullptr, nullptr, nullptr};
    // Only the lava's collisions are listened to; listening to the water's as well would report a
    // meeting of the two twice.
    lava->OnCollisionEnterList.AddPersistentListener(
        [events](SceneObject* a, SceneObject* b) { events->OnCollideLava(a, b); });
    Help(rig.canvas, "Lava meets water: rock and steam");
}

// --- pouring from the hose
// The hose turns towards the pointer and pours away from it, harder the farther the pointer is.
void BuildPointer(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, kWall, options);
    const float top = -3.0f;
    Backdrop(scene, top, false);
    // Does not pour at start, as the hose is worked by the pointer.
    Brimflow_Spawner* e =
        Emitter(scene, rig, "Hose", nullptr, {0, 0, 0}, kPink, Rim(kPink), 600, 10, 3.0f, false);
    SceneObject* hose = e->gameObject();
    // The hose's stand on the counter, with its swivel.
    Box(scene, "Stand", nullptr, {0, top / 2, 0}, {0.14f, -top}, InkColor(), false)
        ->GetComponent<engine::SpriteRenderer>()
        ->sortingOrder = 1;
    // The stand is centred at -1.5 and 3 high, so it runs from the counter at -3 up to 0, where
    // the swivel covers its end. The hose is at the same point and so turns about the swivel.
    // Neither has a collider, so the stream passes them.
    Box(scene, "Swivel", nullptr, {0, 0, 0}, {0.26f, 0.26f}, Hex(0x9AA7B8), false, "sprites/circle.svg")
        ->GetComponent<engine::SpriteRenderer>()
        ->sortingOrder = 1;
    Art(scene, "Nozzle", hose, {0, 0.32f, 0}, "sprites/demo/nozzle.svg", 0.42f, 2);
    // Has to be on the same object as the spawner; ReportMissingDemoReferences warns when it is
    // not.
    hose->AddComponent<TransformToMouseDirection>();
    SceneObject* finger = scene.CreateObject("Finger");
    finger->AddComponent<engine::CircleCollider2D>()->setRadius(0.4f);
    finger->AddComponent<MouseColliderController>();
    // The finger is where the pointer is: held, it stands in the stream's way.
    rig.keeper->controls = [finger] {
        if (engine::Camera* cam = engine::Camera::main()) {
            Vector3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
            // The converted point carries a depth from the camera; setting it to 0 brings the
            // finger into the plane the scene is laid out in.
            p.z = 0;
            finger->transform()->setPosition(p);
        }
    };
    Help(rig.canvas, "Hold: the hose pours away from the pointer,\nharder the farther you hold", 2);
    if (options.autoplay)
        rig.keeper->autopilot = [](int f) {
            // The size is read on every call, so the path fits the window even after a resize.
            const float w = static_cast<float>(engine::Screen::width()),
                        h = static_cast<float>(engine::Screen::height());
            // The pointer goes round an ellipse between 15% and 85% of the width and 20% and 40%
            // of the height, once in about 209 frames (2 pi / 0.03).
            const float a = f * 0.03f;
            const Vector2 at{w * (0.5f + 0.35f * std::cos(a)), h * (0.3f + 0.1f * std::sin(a))};
            // Frame 0 takes the other branch, so the pointer is already on its path when the
            // button goes down. It is not released again.
            if (f == 1)
                engine::ScriptedInput::MouseDown(0, at);
            else
                engine::ScriptedInput::MouseMove(at);
        };
}

// --- the plates conveyor
void BuildPlates(engine::Scene& scene, const DemoSceneOptions& options) {
    // Plates travel under a tipping sauce pot, and a hot plate below takes what misses them.
    Rig rig = MakeRig(scene, kWall, options);
    const float top = -3.0f;
    Backdrop(scene, top, false);
    auto* mover = scene.CreateObject("Conveyor")->AddComponent<Mover>();
    const float beltY = -1.2f;
    for (int i = 0; i < 6; ++i) {
        // The six plates start 3.5 apart, from -9 to 8.5, some beyond the edges of the view. The
        // temporary name lasts until Place returns.
        SceneObject* plate =
            Place(scene, ("Plate" + std::to_string(i)).c_str(), nullptr, {-9.0f + 3.5f * i, beltY + 0.2f, 0});
        auto* rb = plate->AddComponent<engine::Rigidbody2D>();
        // Kinematic, so the plates go where they are moved and do not sink under the sauce or
        // fall.
        rb->setBodyType(engine::RigidbodyType2D::Kinematic);
        plate->AddComponent<engine::BoxCollider2D>()->setSize({1.6f, 0.14f});
        // Raised edges from the plate's middle to 0.28 above it, which keep the sauce from running
        // off while the plate moves.
        Solid(scene, "LipLeft", plate, {-0.78f, 0.14f, 0}, {0.08f, 0.28f});
        Solid(scene, "LipRight", plate, {0.78f, 0.14f, 0}, {0.08f, 0.28f});
        Art(scene, "Dish", plate, {0, 0.06f, 0}, "sprites/demo/plate.svg", 1.8f, 2);
        SceneObject* trigger = SceneObject::Create("trigger", plate);
        auto* t = trigger->AddComponent<engine::BoxCollider2D>();
        // Narrower than the 1.48 between the lips, so it covers the dish and not its edges. As a
        // trigger it lets the sauce through to the plate.
        t->setSize({1.4f, 0.4f});
        t->setIsTrigger(true);
        mover->Plates.push_back(plate);
    }
    Art(scene, "Belt", nullptr, {0, beltY - 0.05f, 0}, "sprites/gameplay/conveyor.svg", 9.6f, -1);
    SceneObject* bucket = Place(scene, "Bucket", nullptr, {-0.3f, 2.1f, 0});
    bucket->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    Art(scene, "Pot", bucket, {0, 0.05f, 0}, "sprites/demo/sauce_pot.svg", 1.1f, 2);
    auto* tip = bucket->AddComponent<SimpleRotation>();
    Brimflow_Spawner* sauce =
        Emitter(scene, rig, "Sauce", bucket, {0, -0.45f, 0}, kCola, Rim(kCola), 500, 3.5f, 6.0f, true);
    // A drop every other frame: they leave the spout a drop apart, not pressed into one another.
    sauce->DelayBetweenParticles = 0.03f;
    tip->brimflow = sauce;
    // Added while the scene is being built, before the keeper's Start begins the pour, so the
    // first start event already tips the pot.
    sauce->OnSpawnerAboutStart.AddPersistentListener(
        [tip](SceneObject*, SceneObject*) { tip->StartRotation(); });
    // Rests on the counter from x -0.6 to 1.0, which takes in the spout's x of -0.3, so sauce
    // falling between two plates lands on it.
    SceneObject* grill = Solid(scene, "HotPlate", nullptr, {0.2f, top + 0.12f, 0}, {1.6f, 0.24f});
    Art(scene, "Grill", grill, {0, 0.05f, 0}, "sprites/demo/hot_plate.svg", 1.8f, 2);
    auto* hot = grill->AddComponent<DeleteTriggerBoundingBox>();
    hot->SteamPS = {Puff(scene, "Steam", Color(1, 1, 1, 0.7f), 8), nullptr, nullptr};
    // The collisions are reported by the emitter, not by the hot plate, so they have to be passed
    // on to it here.
    sauce->OnCollisionEnterList.AddPersistentListener(
        [hot](SceneObject* a, SceneObject* b) { hot->DeleteOnCollide(a, b); });
    Help(rig.canvas, "Plates run under the sauce pot");
}

// --- the scored shape fill
// Hold the pointer over a cup to pour into it; each cup filled to its line scores once, with confetti.
void BuildShapeFill(engine::Scene& scene, const DemoSceneOptions& options) {
    Rig rig = MakeRig(scene, kWall, options);
    const float top = -3.0f;
    Backdrop(scene, top, false);
    // Cups, colours, shapes and taps all go by the same index, left to right; the controls and the
    // autopilot rely on that.
    const float xs[3] = {-1.75f, 0.0f, 1.75f};
    const Color colors[3] = {kCuracao, kOrange, kLime};
    std::vector<SceneObject*> shapes;
    for (int i = 0; i < 3; ++i) {
        const float x = xs[i];
        Solid(scene, "CupBottom", nullptr, {x, top + 0.1f, 0}, {1.5f, 0.2f});
        // The walls' inner faces are 0.61 from the middle, leaving an opening of 1.22.
        Solid(scene, "CupLeft", nullptr, {x - 0.68f, top + 0.8f, 0}, {0.14f, 1.6f});
        Solid(scene, "CupRight", nullptr, {x + 0.68f, top + 0.8f, 0}, {0.14f, 1.6f});
        // Behind the liquid, with the front drawn over it, so the drink appears to be inside the
        // cup.
        Art(scene, "CupBack", nullptr, {x, top + 0.8f, 0}, "sprites/demo/cup_back.svg", 1.5f, -1);
        Art(scene, "CupFront", nullptr, {x, top + 0.8f, 0}, "sprites/demo/cup_front.svg", 1.5f, 2);
        SceneObject* shape =
            Place(scene, ("Shape" + std::to_string(i)).c_str(), nullptr, {x, top + 0.65f, 0});
        auto* box = shape->AddComponent<engine::BoxCollider2D>();
        // The measured space spans 0.25 to 1.05 above the counter: just over the cup's floor at
        // 0.2 and well under its rim at 1.6, so a cup can count as filled without running over.
        box->setSize({1.2f, 0.8f});
        box->setIsTrigger(true);
        shapes.push_back(shape);
    }
    auto* dispatcher = scene.CreateObject("Dispatcher")->AddComponent<ActionDispatcher>();
    dispatcher->audio = DemoSound(dispatcher->gameObject(), "ScoreSound", "demo_score", 0.9f);
    // An empty card as a backing. The title and the number are made after it and lie within its
    // height, which runs from 215 to 445 below the top.
    Card(rig.canvas, "ScoreCard", {0.5f, 1}, {0, -330}, {360, 230}, "", 44);
    Label(rig.canvas, "ScoreTitle", {0.5f, 1}, {0, -262}, "cups filled", 40, InkColor());
    dispatcher->TextScore = Label(rig.canvas, "Score", {0.5f, 1}, {0, -355}, "0", 110, InkColor());
    // Bits of coloured paper thrown up out of the cup, falling back.
    engine::ParticleSystem* confetti = Puff(scene, "Confetti", Color::white(), 28);
    confetti->sprite = engine::Sprite::Load("sprites/demo/confetti.svg", 100.0f);
    confetti->main.startLifetime = 1.4f;
    confetti->main.startSizeMin = 0.3f;
    confetti->main.startSizeMax = 0.5f;
    confetti->main.startSpeedMin = 3.0f;
    confetti->main.startSpeedMax = 6.0f;
    confetti->main.gravityModifier = 0.6f;
    confetti->shape.angle = 40.0f;
    dispatcher->confetti = confetti;
    std::vector<Brimflow_Spawner*> taps;
    for (int i = 0; i < 3; ++i) {
        Brimflow_Spawner* e = Emitter(scene, rig, "Pour", nullptr, {xs[i], 1.4f, 0}, colors[i],
                                      Rim(colors[i]), 120, 3, 0.0f, false);
        Art(scene, "Tap", nullptr, {xs[i], 1.85f, 0}, "sprites/demo/tap.svg", 0.9f, 2);
        // Each tap is given its own cup only, so it cannot score with another's. The count below
        // must match the number of colliders in this list.
        e->ShapeFillCollider2D = {shapes[static_cast<std::size_t>(i)]->GetComponent<engine::BoxCollider2D>()};
        e->ShapeFillCollider2DCount = 1;
        e->ShapeFillAccuracy = 0.5f;
        // The confetti goes off over the cup that scored.
        e->OnValidateShapeFill.AddPersistentListener([dispatcher](SceneObject*, SceneObject* shape) {
            // The shape's centre is 0.65 above the counter, so 0.9 more puts the confetti at 1.55,
            // just under the rim. This listener is added ahead of the one that calls Scored, so
            // that the move can come before the score.
            if (dispatcher->confetti && shape)
                dispatcher->confetti->transform()->setPosition(shape->transform()->position() +
                                                               Vector3{0, 0.9f, 0});
        });
        e->OnValidateShapeFill.AddPersistentListener(
            [dispatcher](SceneObject* a, SceneObject* b) { dispatcher->Scored(a, b); });
        taps.push_back(e);
    }
    // The tap over the cup under the pointer pours while the button is held; it sways a little so the
    // stream settles into the cup instead of stacking up.
    rig.keeper->controls = [taps, xs] {
        // The taps and their positions are captured by value, because the builder's locals are
        // gone by the time this runs.
        const bool held = engine::Input::GetMouseButton(0);
        float x = 0;
        if (engine::Camera* cam = engine::Camera::main()) {
            const Vector3 p = engine::Input::mousePosition();
            x = cam->ScreenToWorldPoint({p.x, p.y, 10}).x;
        }
        const float sway = 7.0f * std::sin(engine::Time::time() * 5.0f);
        for (std::size_t i = 0; i < taps.size(); ++i) {
            Brimflow_Spawner* e = taps[i];
            // 0.875 is half the distance between cups, so the ranges touch without overlapping and
            // at most one tap pours. At x 0.8 that is the middle one: the right cup is 0.95 away.
            const bool over = held && std::fabs(x - xs[i]) < 0.875f;
            // Both calls depend on the present state, so a tap is started or stopped once and not
            // again on every frame.
            if (over && !e->IsSpawning()) e->Spawn();
            if (!over && e->IsSpawning()) e->StopSpawning();
            // A tap that is not pouring is set upright again.
            e->transform()->setEulerAngles({0, 0, over ? sway : 0.0f});
        }
    };
    Help(rig.canvas, "Hold over a cup to fill it");
    // Fills the cups left to right: holds over each until it scores.
    if (options.autoplay)
        rig.keeper->autopilot = [dispatcher, xs](int f) {
            static_cast<void>(f);
            // The score serves as the index of the next cup, which works because the cups are
            // filled from the left and each scores once. Progress therefore follows the filling
            // and not the frame number.
            const int cup = dispatcher->score;
            // Must come before xs[cup], which has only three entries. It also lets go of the
            // button once the last cup has scored.
            if (cup >= 3) {
                if (engine::Input::GetMouseButton(0)) engine::ScriptedInput::MouseUp(0);
                return;
            }
            const Vector2 at = ScreenPoint({xs[cup], 0.5f, 0});
            if (!engine::Input::GetMouseButton(0))
                engine::ScriptedInput::MouseDown(0, at);
            else
                engine::ScriptedInput::MouseMove(at);
        };
}

// --- icing with a screenshot key
// The piping bag follows the pointer along the cake while the button is held, so the icing lies along
// the cake's top instead of piling up in one place.
void BuildScreenshot(engine::Scene& scene, const DemoSceneOptions& options) {
    // A piping bag is moved along a cake; releasing the button changes the colour and a key saves
    // a picture.
    Rig rig = MakeRig(scene, Hex(0xFFE5EC), options);
    const float top = -3.0f;
    Backdrop(scene, top, false);
    // The plate's 0.2 and the cake's 1.3 on top of the counter at -3 give -1.5. The bag's height
    // is taken from this, so it follows if the counter is moved.
    const float cakeTop = top + 0.2f + 1.3f;
    Solid(scene, "Plate", nullptr, {0, top + 0.1f, 0}, {4.4f, 0.2f});
    Solid(scene, "Cake", nullptr, {0, top + 0.2f + 0.65f, 0}, {3.6f, 1.3f});
    Art(scene, "CakeArt", nullptr, {0, top + 0.75f, 0}, "sprites/demo/cake.svg", 4.6f, -1);
    auto* deco = scene.CreateObject("Decorator")->AddComponent<DecoratorManager>();
    deco->Spawner = Emitter(scene, rig, "Icing", nullptr, {0, cakeTop + 0.6f, 0}, kMilk, Hex(0xF3D9C8), 900,
                            3.0f, 0.0f, false);
    Brimflow_Spawner* icing = deco->Spawner.get();
    Art(scene, "PipingBag", icing->gameObject(), {0, 0.55f, 0}, "sprites/demo/piping_bag.svg", 0.8f, 2);
    deco->_colors = {kPink, kCuracao, kLemon, kLime, kStrawberry, kMilk};
    auto* shot = scene.CreateObject("ScreenshotKey")->AddComponent<screenshot>();
    engine::Text* saved = Label(rig.canvas, "Saved", {0.5f, 0}, {0, 140}, "", 38, InkColor());
    rig.keeper->controls = [icing, cakeTop, shot, saved] {
        if (engine::Input::GetMouseButton(0))
            if (engine::Camera* cam = engine::Camera::main()) {
                const Vector3 p = engine::Input::mousePosition();
                // The cake reaches 1.8 to each side, so stopping at 1.6 keeps the icing 0.2 in
                // from its edges.
                const float x = std::clamp(cam->ScreenToWorldPoint({p.x, p.y, 10}).x, -1.6f, 1.6f);
                icing->transform()->setPosition({x, cakeTop + 0.6f, 0});
            }
        // The path is empty until a first screenshot is taken, so the label stays blank until
        // then.
        if (!shot->lastShot().empty()) saved->setText("Saved " + shot->lastShot());
    };
    Help(rig.canvas, "Hold and move: ice the cake\nRelease: a new colour   Space: screenshot", 2);
    if (options.autoplay)
        rig.keeper->autopilot = [cakeTop](int f) {
            // Swings 1.35 to each side, inside the controls' limit of 1.6, and takes about 349
            // frames for a full pass there and back.
            const float x = 1.35f * std::sin(f * 0.018f);
            const Vector2 at = ScreenPoint({x, cakeTop + 0.5f, 0});
            // The button is down for 129 frames of every 150 and up for the other 21, so each
            // round ends with a release and thus a new colour.
            if (f % 150 == 1) engine::ScriptedInput::MouseDown(0, at);
            if (f % 150 == 130)
                engine::ScriptedInput::MouseUp(0);
            else
                engine::ScriptedInput::MouseMove(at);
        };
}

// A demo's name and the function that fills an already created scene with it.
struct Demo {
    const char* name;
    void (*build)(engine::Scene&, const DemoSceneOptions&);
};
// The one list behind the names, the lookup and the registration: a demo added here shows up in
// all three. Names must differ, since the lookup takes the first match.
const Demo kDemos[] = {{"demo-jet", BuildJet},
                       {"demo-generator", BuildGenerator},
                       {"demo-lava", BuildLava},
                       {"demo-pointer", BuildPointer},
                       {"demo-plates", BuildPlates},
                       {"demo-shapefill", BuildShapeFill},
                       {"demo-screenshot", BuildScreenshot}};

// Only the exact value "1" switches an option on; unset, empty, "0" and "true" all leave it off.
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

// The name has to match exactly. An unknown one returns false and leaves the scene as it was.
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
        // The environment is read each time the scene is built and not at registration, so a
        // changed variable takes effect on the next load.
        engine::SceneManager::RegisterBuilder(
            name, [name](engine::Scene& s) { BuildDemoScene(name, s, DemoSceneOptionsFromEnvironment()); });
    }
}

namespace {
// Returns 1 for a missing reference and 0 for one that is set, so the caller can simply add up the
// results.
int Missing(SceneObject* o, const char* cls, const char* field, bool set) {
    if (set) return 0;
    engine::Debug::LogWarning(o->name() + ": " + cls + "." + field + " is not set");
    return 1;
}
} // namespace

// Goes over the objects and logs a warning for each checked reference that is unset, returning how
// many there were. The keeper calls it from Start, when the build function has finished the
// wiring; earlier it would report references that were still to be set.
int ReportMissingDemoReferences() {
    int n = 0;
    engine::SceneManager::VisitAllObjects(false, [&](SceneObject* o) {
        if (auto* c = o->GetComponent<ApplyPhysicsForceManager>()) {
            n += Missing(o, "ApplyPhysicsForceManager", "rb", bool(c->rb));
            n += Missing(o, "ApplyPhysicsForceManager", "jet1", bool(c->jet1));
            n += Missing(o, "ApplyPhysicsForceManager", "jet2", bool(c->jet2));
            // The list is tested for being empty first, because reading its first entry would
            // otherwise be out of bounds. The steam lists below are treated the same way.
            n += Missing(o, "ApplyPhysicsForceManager", "fx", !c->fx.empty() && c->fx[0]);
        }
        if (auto* c = o->GetComponent<LavaColorPicker>())
            n += Missing(o, "LavaColorPicker", "Spawner", bool(c->Spawner));
        if (auto* c = o->GetComponent<LavaEvents>())
            n += Missing(o, "LavaEvents", "steamP", !c->steamP.empty() && c->steamP[0]);
        if (auto* c = o->GetComponent<ActionDispatcher>()) {
            n += Missing(o, "ActionDispatcher", "TextScore", bool(c->TextScore));
            n += Missing(o, "ActionDispatcher", "confetti", bool(c->confetti));
            n += Missing(o, "ActionDispatcher", "audio", bool(c->audio));
        }
        if (auto* c = o->GetComponent<PlaySoundOnEverySpawn>())
            n += Missing(o, "PlaySoundOnEverySpawn", "sfx", bool(c->sfx));
        if (auto* c = o->GetComponent<DecoratorManager>())
            n += Missing(o, "DecoratorManager", "Spawner", bool(c->Spawner));
        if (auto* c = o->GetComponent<GeneratorController>()) {
            n += Missing(o, "GeneratorController", "brimflow", bool(c->brimflow));
            n += Missing(o, "GeneratorController", "lamp", bool(c->lamp));
            n += Missing(o, "GeneratorController", "_text", bool(c->_text));
        }
        if (auto* c = o->GetComponent<DeleteTriggerBoundingBox>())
            n += Missing(o, "DeleteTriggerBoundingBox", "SteamPS", !c->SteamPS.empty() && c->SteamPS[0]);
        // Checks for a spawner on the same object and not for a field of the component.
        if (o->GetComponent<TransformToMouseDirection>())
            n +=
                Missing(o, "TransformToMouseDirection", "w2", o->GetComponent<Brimflow_Spawner>() != nullptr);
        return true;
    });
    return n;
}

} // namespace app
