// The liquid demonstrations' behaviour rows that can be checked headless: the wheel's battery and
// readout, lava turning water to rock, the plates' conveyor, the scored shape fill, the swinging and
// tipping bodies, the screenshot names, and the editor utilities (circle gizmo, event buttons).
#include <gtest/gtest.h>

#include <functional>

#include <cmath>

#include "debug/ActionDispatcher.h"
#include "debug/AssetEventsOverlay.h"
#include "debug/DataAssetEventButtons.h"
#include "debug/FPSDisplay.h"
#include "debug/GeneratorController.h"
#include "debug/LavaEvents.h"
#include "debug/Mover.h"
#include "debug/Rotation.h"
#include "debug/SimpleRotation.h"
#include "debug/screenshot.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/OverlayGUI.h"
#include "foundation/Extension.h"
#include "foundation/FloatEventChannelSO.h"
#include "foundation/Tag.h"
#include "foundation/VoidEventChannelSO.h"
#include "liquid/Brimflow_Spawner.h"
#include "liquid/MetaballParticleClass.h"

using namespace engine;

namespace {

// Frame time and physics time are set to the same fiftieth of a second, so one Step stands for one
// fixed step and the tests can count steps. The log is emptied because messages from an earlier
// test would otherwise satisfy a check here.
class DemosTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setFrameDelta(1.0 / 50.0);
        Time::setFixedDeltaTime(1.0f / 50.0f);
        Debug::ClearRecent();
    }
    Engine engine;
};

// --- GeneratorController

struct Wheel {
    // The parts of a wheel a test looks at. The pointers are plain views of scene components; the
    // struct frees nothing.
    GeneratorController* gen;
    Rigidbody2D* rb;
    SpriteRenderer* lamp;
    Light* light;
    Text *volts, *rpm;
};

// Builds a wheel turning at a steady speed, with its lamp, light and two readouts wired by hand.
// The controller's own rb is left unset.
Wheel MakeWheel(float degreesPerSecond) {
    auto* o = SceneObject::Create("Wheel");
    auto* rb = o->AddComponent<Rigidbody2D>();
    // A kinematic body is not moved by forces, so the speed changes only when a test sets it.
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setAngularVelocity(degreesPerSecond);
    auto* lamp = SceneObject::Create("Lamp")->AddComponent<SpriteRenderer>();
    // Alpha starts at 0, a dark lamp, so that later brightness has to come from the charge.
    lamp->color = Color(1, 0.9f, 0.4f, 0);
    auto* light = SceneObject::Create("Point")->AddComponent<Light>();
    auto* volts = SceneObject::Create("Volts")->AddComponent<Text>();
    auto* rpm = SceneObject::Create("Rpm")->AddComponent<Text>();
    auto* gen = o->AddComponent<GeneratorController>();
    gen->lamp = lamp;
    gen->point = light;
    gen->_text = volts;
    gen->_text2 = rpm;
    return {gen, rb, lamp, light, volts, rpm};
}

TEST_F(DemosTest, WheelChargesTheBatteryWhichLightsTheLampAndDecaysWhenStopped) {
    Wheel w = MakeWheel(360.0f);
    engine.Step();
    // MakeWheel never assigned rb, so the controller must have found the body on its own object
    // during the first step.
    ASSERT_EQ(w.gen->rb.get(), w.rb);
    // Each step adds 2 x (360 / 360) and then leaks 2.5 %: the charge settles near 2 x 0.975 / 0.025.
    engine.RunFrames(600);
    // At rest b = (b + 2) x 0.975, which gives 78. After 600 steps the remaining gap is 78 x
    // 0.975^600, far below the tolerance.
    EXPECT_NEAR(w.gen->battery, 78.0f, 0.5f);
    EXPECT_NEAR(w.lamp->color.a, w.gen->battery * 0.01f, 1e-4f);
    // At a charge of 78 the intensity is 78 x 0.003 x 40 = 9.36, and the alpha above is 0.78.
    EXPECT_NEAR(w.light->intensity, w.gen->battery * 0.003f * 40, 1e-3f);
    EXPECT_EQ(w.lamp->color.r, 1.0f); // only the alpha follows the charge

    w.rb->setAngularVelocity(0);
    float last = w.gen->battery;
    // Falling from 78 to 0.1 at 2.5 % a step takes about 263 steps, so 400 leave room and still
    // end the loop if the charge never empties.
    for (int i = 0; i < 400 && w.gen->battery > 0; ++i) {
        engine.Step();
        // The last step is a cut to zero and not a 2.5 % loss, so the ratio is checked only while
        // some charge is left.
        if (w.gen->battery > 0) {
            EXPECT_NEAR(w.gen->battery, last * 0.975f, 1e-3f);
        }
        last = w.gen->battery;
        // A charge under 0.1 must have become exactly 0; otherwise the decay would approach zero
        // without reaching it and the lamp would never go fully dark.
        EXPECT_TRUE(w.gen->battery == 0 || w.gen->battery >= 0.1f);
    }
    EXPECT_EQ(w.gen->battery, 0.0f);
    EXPECT_EQ(w.lamp->color.a, 0.0f);
}

TEST_F(DemosTest, WheelTurningBackwardsLeavesTheLampDark) {
    Wheel w = MakeWheel(-720.0f);
    for (int i = 0; i < 100; ++i) {
        engine.Step();
        // By the charging formula, -720 degrees would take 4 off at each step. The charge must be
        // held at zero throughout, not just end there, or the wheel would have a debt to repay
        // before lighting up again.
        ASSERT_EQ(w.gen->battery, 0.0f);
    }
    EXPECT_EQ(w.lamp->color.a, 0.0f);
    EXPECT_EQ(w.light->intensity, 0.0f);
}

TEST_F(DemosTest, ReadoutChangesEvery32StepsWith31SamplesOver30) {
    Wheel w = MakeWheel(0);
    w.gen->rb = nullptr; // drive PrintResults by hand
    for (int i = 0; i < 31; ++i)
        w.gen->PrintResults(60.0f, 150.0f);
    EXPECT_EQ(w.volts->text(), "");
    w.gen->PrintResults(1000.0f, 1000.0f); // not added: this call shows the averages
    // The second argument is the volts: 31 samples of 150 divided by 30 give 155.00, and 31 of 60
    // give 62. Had the 1000 been added, both would be far higher.
    EXPECT_EQ(w.volts->text(), "Volts \n155.00");
    EXPECT_EQ(w.rpm->text(), "RPM \n 62");
    EXPECT_EQ(w.gen->_frames, 0);
    EXPECT_EQ(w.gen->avgVolts, 0.0f);
    for (int i = 0; i < 31; ++i)
        w.gen->PrintResults(0.5f, 3.0f);
    w.gen->PrintResults(0, 0);
    // 31 x 3 / 30 = 3.1, padded to two digits before the point. Totals left over from the first
    // round would raise it.
    EXPECT_EQ(w.volts->text(), "Volts \n03.10");
}

TEST_F(DemosTest, PouringSpeedStaysWithinOneToEightyWhicheverButtonsAreHeld) {
    Wheel w = MakeWheel(0);
    auto* e = SceneObject::Create("Jet")->AddComponent<Brimflow::Brimflow_Spawner>();
    e->SimulateOnAwake = false;
    // Just under the upper limit, so a few frames with the button held must reach 80 and stop
    // there exactly.
    e->Speed = 79.95f;
    w.gen->brimflow = e;
    ScriptedInput::MouseDown(0, {10, 10});
    engine.RunFrames(5);
    EXPECT_EQ(e->Speed, 80.0f);
    ScriptedInput::MouseUp(0);
    ScriptedInput::MouseDown(1, {10, 10});
    // From 80 down to 1 at 0.1 a step takes 790 steps; 900 run on past the lower limit.
    engine.RunFrames(900);
    EXPECT_EQ(e->Speed, 1.0f);
    // The second button is still held here, so the step first lowers the value to 499.9.
    e->Speed = 500;
    engine.Step();
    EXPECT_EQ(e->Speed, 80.0f); // lowered by 0.1, then clamped
}

// --- LavaEvents

TEST_F(DemosTest, LavaTurnsAWaterDropToRockWithSteamButSameTagsChangeNothing) {
    auto* steamObj = SceneObject::Create("Steam");
    auto* steam = steamObj->AddComponent<ParticleSystem>();
    // Kept from starting by itself, then stopped and cleared, so that a playing steam later on can
    // only come from a collision.
    steam->main.playOnAwake = false;
    steam->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    steam->main.loop = false;
    steam->main.duration = 1;
    auto* lava = SceneObject::Create("Lava")->AddComponent<LavaEvents>();
    // The second slot is left empty on purpose: start-up has to fill it with a separate particle
    // system, so that two bursts can overlap.
    lava->steamP = {steam, nullptr};
    engine.Step();
    ASSERT_TRUE(lava->steamP[1]);
    EXPECT_NE(lava->steamP[1].get(), steam);

    // Makes a drop with a body, a collider and a blue sprite, so that a change to the rock colour
    // is visible.
    auto drop = [](const char* tag, Vector3 at) {
        auto* o = SceneObject::Create("Drop");
        o->setTag(tag);
        o->transform()->setPosition(at);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>();
        o->AddComponent<SpriteRenderer>()->color = Color(0, 0.4f, 1, 1);
        auto* d = o->AddComponent<MetaballParticleClass>();
        d->MObject = o;
        return d;
    };
    MetaballParticleClass* lavaDrop = drop("Metaball_liquid", {1, 2, 0});
    // Placed 0.1 to the right of the lava drop, which lets the steam's position tell which of the
    // two it was taken from.
    MetaballParticleClass* water = drop(Tag::Player, {1.1f, 2, 0});
    MetaballParticleClass* otherLava = drop("Metaball_liquid", {3, 3, 0});

    // Two lava drops carry the same tag: no freezing and no steam.
    lava->OnCollideLava(lavaDrop->gameObject(), otherLava->gameObject());
    EXPECT_FALSE(otherLava->GetFreeze());
    EXPECT_FALSE(steam->isPlaying());

    lava->OnCollideLava(lavaDrop->gameObject(), water->gameObject());
    EXPECT_TRUE(water->GetFreeze());
    ASSERT_NE(water->sprite(), nullptr);
    // Blue at full alpha has become a grey-red of 0.3 at alpha 0.6.
    const Color rock = water->sprite()->color;
    EXPECT_NEAR(rock.r, 0.3f, 1e-4f);
    EXPECT_NEAR(rock.a, 0.6f, 1e-4f);
    EXPECT_TRUE(steam->isPlaying());
    // The steam rises at the lava drop, x = 1, and not at the water drop, x = 1.1.
    EXPECT_EQ(steam->transform()->position(), Vector3(1, 2, 0));
    // The next collision uses the second steam; with both playing, none.
    lava->OnCollideLava(lavaDrop->gameObject(), water->gameObject());
    EXPECT_TRUE(lava->steamP[1]->isPlaying());
    // No step has run since the two bursts began, so both steams are still busy and this collision
    // shows fever mode's effect alone: a short lifetime for the drop.
    lava->feverMode = true;
    lava->OnCollideLava(lavaDrop->gameObject(), water->gameObject());
    EXPECT_FLOAT_EQ(water->LifeTime, 0.2f);
}

// --- Mover

TEST_F(DemosTest, PlatesRunLeftAndWrapFromMinusTenToElevenWithTheirTriggerBackOn) {
    // Makes a plate whose child trigger is switched off, as the conveyor would find it after use.
    // The child is looked up by the name "trigger" below.
    auto plate = [](float x) {
        auto* o = SceneObject::Create("Plate");
        o->transform()->setPosition({x, -2, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->setBodyType(RigidbodyType2D::Kinematic);
        auto* t = SceneObject::Create("trigger", o);
        auto* box = t->AddComponent<BoxCollider2D>();
        box->setIsTrigger(true);
        box->setEnabled(false);
        return o;
    };
    SceneObject* a = plate(0);
    // Exactly on the left limit, so this plate has to wrap in the very first step.
    SceneObject* b = plate(-10);
    // Already moving, while the other plate starts at rest and must be given its speed by the
    // conveyor.
    b->GetComponent<Rigidbody2D>()->setVelocity({-1.8f, 0});
    auto* mover = SceneObject::Create("Conveyor")->AddComponent<Mover>();
    mover->Plates = {a, b};

    engine.Step();
    // The wrapped plate is at 11 at once, keeps its velocity for this step and has its trigger back.
    EXPECT_NEAR(b->transform()->position().x, 11.0f - 1.8f / 50.0f, 1e-3f);
    EXPECT_TRUE(b->FindChild("trigger")->GetComponent<BoxCollider2D>()->enabled());
    // Wrapping is what restores a trigger; a plate still under way keeps its own switched off.
    EXPECT_FALSE(a->FindChild("trigger")->GetComponent<BoxCollider2D>()->enabled());
    // With the step above this makes 50, one second: 0 - 1.8 x 1 = -1.8. The tolerance is a little
    // more than the 0.036 covered in one step.
    engine.RunFrames(49);
    EXPECT_NEAR(a->transform()->position().x, -1.8f, 0.05f);
    EXPECT_NEAR(a->GetComponent<Rigidbody2D>()->velocity().x, -1.8f, 1e-4f);
}

// --- ActionDispatcher

TEST_F(DemosTest, EachFilledShapeScoresAndReArmsTheCheck) {
    auto* scoreText = SceneObject::Create("Score")->AddComponent<Text>();
    auto* confetti = SceneObject::Create("Confetti")->AddComponent<ParticleSystem>();
    confetti->main.playOnAwake = false;
    auto* d = SceneObject::Create("Dispatcher")->AddComponent<ActionDispatcher>();
    d->TextScore = scoreText;
    d->confetti = confetti;
    auto* emitterObj = SceneObject::Create("Emitter");
    auto* e = emitterObj->AddComponent<Brimflow::Brimflow_Spawner>();
    e->SimulateOnAwake = false;
    e->instance = e;
    auto* shape = SceneObject::Create("Shape");
    auto* box = shape->AddComponent<BoxCollider2D>();
    engine.Step();
    // Called directly, so no liquid has to be poured to fill the shape.
    d->Scored(emitterObj, shape);
    EXPECT_EQ(d->score, 1);
    EXPECT_EQ(scoreText->text(), "1");
    // Scoring switches off the collider of the shape it was given.
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(confetti->isPlaying());
    // A missing shape still scores; there is just no collider to switch off.
    d->Scored(emitterObj, nullptr);
    EXPECT_EQ(scoreText->text(), "2");
}

// --- SimpleRotation and Rotation

TEST_F(DemosTest, BucketTipsToOneFortyPausesAndComesBack) {
    auto* o = SceneObject::Create("Bucket");
    o->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* r = o->AddComponent<SimpleRotation>();
    engine.Step();
    r->StartRotation();
    engine.RunFrames(11); // the first run starts with a pause of 11 steps
    EXPECT_EQ(r->angle, 0.0f);
    int steps = 0;
    // The bound ends the loop should the bucket never reach 140, and the step count below then
    // fails.
    while (r->angle < 140 && steps < 1000) {
        engine.Step();
        ++steps;
    }
    // 140 / 0.8 = 175 steps, counted from the end of the opening pause.
    EXPECT_EQ(steps, 175); // 0.8 degrees a step
    EXPECT_EQ(r->deadFramesCount, 0);
    // The pause at the top is as long as the first one, and the bucket must not have started back
    // during it.
    engine.RunFrames(11);
    EXPECT_GE(r->angle, 140.0f);
    // The way back is another 175 steps, so 200 are enough to finish it.
    engine.RunFrames(200);
    EXPECT_FALSE(r->canRotate);
    EXPECT_LE(r->angle, 0.0f);
    // The direction is positive again, so the next tip starts the same way as this one.
    EXPECT_EQ(r->wise, 1.0f);
}

TEST_F(DemosTest, RotationSwingsBetweenAbout110And137Degrees) {
    auto* o = SceneObject::Create("Swing");
    // Starts inside the range, and no start call is made: this component swings by itself.
    o->transform()->setLocalEulerAngles({0, 0, 120});
    o->AddComponent<Rotation>();
    // Both lie outside the angles expected, so the first reading replaces them.
    float lo = 1000, hi = -1000;
    for (int i = 0; i < 200; ++i) {
        engine.Step();
        float z = o->transform()->localEulerAngles().z;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    // 109 and 138 lie one degree outside the range in the test's name; the tolerance accepts a
    // turn a little before or after either end.
    EXPECT_NEAR(lo, 109, 1.5f);
    EXPECT_NEAR(hi, 138, 1.5f);
}

// --- screenshot

TEST_F(DemosTest, ShotsTakenWithinOneSecondGetDifferentNames) {
    engine.RunFrames(3);
    const std::string first = screenshot::ShotName();
    engine.Step();
    const std::string second = screenshot::ShotName();
    EXPECT_NE(first, second);
    // Three frames of 0.02 seconds make 0.06. The name carries hundredths, so the next frame, at
    // 0.08, already gets another one.
    EXPECT_EQ(first, "shot_0.06.png");
    // Searching backwards from position 0 can match nowhere but at the start, which makes this a
    // prefix test.
    EXPECT_EQ(first.rfind("shot_", 0), 0u);
}

// --- editor utilities

TEST_F(DemosTest, CircleGizmoIs99SegmentsInTheXZPlaneLeavingTheLastHundredthOpen) {
    // Drawing records lines only while this is on, as the end of the test shows.
    DebugLines::setEnabled(true);
    Extension::DrawGizmosCircle(nullptr, {1, 2, 3}, 2.0f, Color(1, 0, 0, 1));
    const auto& lines = DebugLines::pending();
    // A hundred points at hundredths of a turn, joined by 99 segments. The first is at angle 0, so
    // it lies at x = 1 + 2 = 3.
    ASSERT_EQ(lines.size(), 99u);
    EXPECT_EQ(lines[0].from, Vector3(3, 2, 3));
    for (const auto& l : lines) {
        EXPECT_FLOAT_EQ(l.from.y, 2.0f);
        // The distance from the centre (1, 3) in x and z alone, since the height was checked on
        // its own.
        EXPECT_NEAR(std::hypot(l.to.x - 1, l.to.z - 3), 2.0f, 1e-4f);
        EXPECT_EQ(l.color.r, 1.0f);
    }
    const Vector3 end = lines.back().to; // 99 hundredths of the turn
    EXPECT_NEAR(end.x, 1 + 2 * std::cos(6.2831853f * 0.99f), 1e-4f);
    // The last point is just short of the full turn, where the sine is still negative: z is about
    // 2.87, not yet back at the starting 3.
    EXPECT_LT(end.z, 3.0f);
    // Turned a quarter about x, the circle stands in the x-y plane.
    DebugLines::Flush();
    // Point 20 is at 72 degrees and would lie at z = 0.95 on a flat circle; the quarter turn
    // brings that to 0.
    Extension::DrawGizmosCircle(nullptr, {0, 0, 0}, Quaternion::Euler(90, 0, 0), 1.0f, Color::white());
    EXPECT_NEAR(std::fabs(DebugLines::pending()[20].from.z), 0.0f, 1e-4f);
    DebugLines::setEnabled(false);
    Extension::DrawGizmosCircle(nullptr, {0, 0, 0}, 1.0f, Color::white());
    // Two things are needed for this: the second circle's unflushed lines are gone, and the third
    // circle has added none.
    EXPECT_TRUE(DebugLines::pending().empty());
}

} // namespace

// An asset whose event carries a value, which a bare button has no means of supplying.
class IntChannelForInspector : public engine::DataAsset {
    ENGINE_ASSET(IntChannelForInspector)
public:
    Delegate<int> OnValue;
};

// A channel of the game's kind with an event of its own.
class CoinChannelForInspector : public VoidEventChannelSO {
    ENGINE_ASSET(CoinChannelForInspector)
public:
    Delegate<> OnCoins;
};

namespace {

// Fills the event table for the game's channels and for the two test types. The table outlives a
// test, so what is described here is still there for the tests that follow.
void DescribeInspectorTestAssets() {
    DescribeGameAssetEvents();
    InspectorEventTable::Describe<IntChannelForInspector>(
        {InspectorEvent::Of<&IntChannelForInspector::OnValue>("OnValue")});
    // Naming the base type lets the inherited OnEventRaised be listed after the type's own event.
    InspectorEventTable::Describe<CoinChannelForInspector, VoidEventChannelSO>(
        {InspectorEvent::Of<&CoinChannelForInspector::OnCoins>("OnCoins")});
}

// Draws the buttons for one target, seen as either of two types. Tests change the fields between
// passes, so one registered drawer serves several checks.
struct InspectorDrawer : OverlayDrawer {
    Object* target = nullptr;
    bool asInt = false;
    void OnGUI() override {
        if (asInt)
            DataAssetInspectorUtils::GenerateButtonsForEvents<IntChannelForInspector>(target);
        else
            DataAssetInspectorUtils::GenerateButtonsForEvents<VoidEventChannelSO>(target);
    }
};

TEST_F(DemosTest, InspectorButtonsRaiseEventsOrWarnWhenTheyNeedArguments) {
    DescribeInspectorTestAssets();
    auto* voidChannel = Assets::Create<VoidEventChannelSO>("Ready");
    auto* intChannel = Assets::Create<IntChannelForInspector>("Coins");
    InspectorDrawer drawer;
    // The overlay keeps the address of a local variable, so the drawer is taken out again at the
    // end of the test.
    OverlayGUI::AddDrawer(&drawer);
    auto press = [&] {
        // The first layout button sits at the top left.
        ScriptedInput::MouseDown(0, {20, static_cast<float>(Screen::height()) - 20});
        // The step makes the press current before the pass that looks for it. The release then
        // gets a step of its own, so the next press counts as a new one.
        engine.Step();
        OverlayGUI::RunPass();
        ScriptedInput::MouseUp(0);
        engine.Step();
    };
    // Comes before the first press, which works out its height from the screen.
    engine.Module<Renderer>().Init(nullptr, 540, 960);
    drawer.target = voidChannel;
    press(); // no subscriber: nothing happens
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "requires some arguments"));
    int raised = 0;
    voidChannel->OnEventRaised.Add([&] { ++raised; });
    press();
    EXPECT_GE(raised, 1);
    ASSERT_FALSE(OverlayGUI::lastPass().empty());
    EXPECT_EQ(OverlayGUI::lastPass()[0].text, "OnEventRaised");

    drawer.asInt = true;
    drawer.target = intChannel;
    // An event without subscribers does nothing, as seen above, so one is added here to get as far
    // as the missing argument.
    intChannel->OnValue.Add([](int) {});
    press();
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning,
                                "Event 'OnValue' requires some arguments which weren't provided. "
                                "Delegate cannot be invoked directly from UI."));
    // A target of another type draws nothing.
    drawer.target = voidChannel;
    // The drawer still asks for the int channel type, which this target is not.
    OverlayGUI::RunPass();
    EXPECT_TRUE(OverlayGUI::lastPass().empty());
    OverlayGUI::RemoveDrawer(&drawer);
}

// What the overlay's last pass drew, in order.
std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    for (const auto& item : OverlayGUI::lastPass())
        out.push_back(item.text);
    return out;
}

// The type a target is seen as is a template argument, fixed when compiled, so each case brings
// its own function. It must be set before a pass runs: calling an empty std::function throws.
struct AsTypeDrawer : OverlayDrawer {
    std::function<void()> draw;
    void OnGUI() override { draw(); }
};

TEST_F(DemosTest, InspectorButtonsFollowTheTargetsOwnTypeNotTheOneItIsSeenAs) {
    DescribeInspectorTestAssets();
    engine.Module<Renderer>().Init(nullptr, 540, 960);
    auto* coins = Assets::Create<CoinChannelForInspector>("Coins");
    auto* ready = Assets::Create<VoidEventChannelSO>("Ready");
    AsTypeDrawer drawer;
    OverlayGUI::AddDrawer(&drawer);
    struct Case {
        std::function<void()> draw;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        // Seen as its base or as any data asset, the coin channel still shows its own event first.
        {[&] { DataAssetInspectorUtils::GenerateButtonsForEvents<VoidEventChannelSO>(coins); },
         {"OnCoins", "OnEventRaised"}},
        {[&] { DataAssetInspectorUtils::GenerateButtonsForEvents<engine::DataAsset>(coins); },
         {"OnCoins", "OnEventRaised"}},
        {[&] { DataAssetInspectorUtils::GenerateButtonsForEvents<engine::DataAsset>(ready); },
         {"OnEventRaised"}},
        // Not a T: nothing.
        {[&] { DataAssetInspectorUtils::GenerateButtonsForEvents<CoinChannelForInspector>(ready); }, {}},
    };
    for (const Case& c : cases) {
        drawer.draw = c.draw;
        OverlayGUI::RunPass();
        // Whole lists are compared, so a wrong order or an extra button fails as well as a missing
        // one.
        EXPECT_EQ(Drawn(), c.buttons);
    }
    // Pressing the derived type's own event raises that event.
    int coinEvents = 0;
    coins->OnCoins.Add([&] { ++coinEvents; });
    // The coin channel seen as a plain data asset. Its own event comes first, which puts that
    // button at the top left, where the click lands.
    drawer.draw = cases[1].draw;
    ScriptedInput::MouseDown(0, {20, static_cast<float>(Screen::height()) - 20});
    engine.Step();
    OverlayGUI::RunPass();
    ScriptedInput::MouseUp(0);
    engine.Step();
    EXPECT_GE(coinEvents, 1);
    OverlayGUI::RemoveDrawer(&drawer);
}

TEST_F(DemosTest, TheF1OverlayListsTheGamesChannelsAndRaisesTheChosenOnesEvents) {
    engine.Module<Renderer>().Init(nullptr, 540, 960);
    auto* ready = Assets::Create<VoidEventChannelSO>("SceneReadyChannel");
    auto* volume = Assets::Create<FloatEventChannelSO>("MusicVolumeChannel");
    Assets::Create<IntChannelForInspector>("NotDescribedByTheGame"); // no events the game describes
    FPSDisplay* overlay = FPSDisplay::ToggleOverlay();
    ASSERT_NE(overlay, nullptr);
    auto* inspector = overlay->gameObject()->GetComponent<AssetEventsOverlay>();
    ASSERT_NE(inspector, nullptr);
    engine.Step();
    // Tests run earlier in the same process may have described this type; its asset would then be
    // listed as a third. An empty description counts as having no events.
    InspectorEventTable::Describe<IntChannelForInspector>({}); // forget the test-only description
    const auto assets = AssetEventsOverlay::AssetsWithEvents();
    ASSERT_EQ(assets.size(), 2u);
    // The volume channel was created second but comes first, M before S.
    EXPECT_EQ(assets[0], volume); // by name
    EXPECT_EQ(assets[1], ready);
    auto find = [](const std::string& text) -> const OverlayGUI::Item* {
        for (const auto& item : OverlayGUI::lastPass())
            if (item.text == text) return &item;
        return nullptr;
    };
    auto press = [&](const OverlayGUI::Item* item) {
        ASSERT_NE(item, nullptr);
        // Aims at the middle of the button. Overlay rectangles count down from the top and the
        // mouse counts up from the bottom: on a screen 960 high, a button at y = 100 and 40 high
        // is hit at 960 - 120 = 840.
        const Vector2 at{item->rect.x + item->rect.width * 0.5f,
                         static_cast<float>(Screen::height()) - (item->rect.y + item->rect.height * 0.5f)};
        ScriptedInput::MouseDown(0, at);
        engine.Step();
        ScriptedInput::MouseUp(0);
        engine.Step();
    };
    OverlayGUI::RunPass();
    // The label names the current asset with its index and the number of assets: index 0 of 2.
    // Pressing it moves on to the next asset.
    const auto* step = find(AssetEventsOverlay::StepLabel(*volume, 0, 2));
    ASSERT_NE(step, nullptr) << testing::PrintToString(Drawn());
    // Under the Reload button, never over it.
    const auto* reload = find("Reload");
    ASSERT_NE(reload, nullptr);
    // Overlay y grows downwards, so below means starting at or after Reload's bottom edge.
    EXPECT_GE(step->rect.y, reload->rect.y + reload->rect.height);
    // The volume channel's event needs its value: a warning, no raise.
    int volumes = 0;
    volume->OnEventRaised.Add([&](float) { ++volumes; });
    Debug::ClearRecent();
    press(find("OnEventRaised"));
    EXPECT_EQ(volumes, 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "Event 'OnEventRaised' requires some arguments"));
    // On to the scene-ready channel, whose event raises.
    press(step);
    OverlayGUI::RunPass();
    EXPECT_EQ(inspector->current(), ready);
    // The label has followed the selection to index 1 of 2.
    ASSERT_NE(find(AssetEventsOverlay::StepLabel(*ready, 1, 2)), nullptr);
    int raised = 0;
    ready->OnEventRaised.Add([&] { ++raised; });
    press(find("OnEventRaised"));
    EXPECT_GE(raised, 1);
    // F1 again: the inspector goes with the overlay.
    FPSDisplay::ToggleOverlay();
    // A new pass is needed, since the last one still holds what was drawn before the overlay was
    // switched off.
    OverlayGUI::RunPass();
    EXPECT_TRUE(OverlayGUI::lastPass().empty());
}

} // namespace
