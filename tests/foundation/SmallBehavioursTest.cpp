// The small scene behaviours: timed hiding and showing, following a height, flipbooks, random
// activation, forces and ragdolls, state-machine behaviours, visibility events, batching and 3D buttons.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatching.h"
#include "foundation/AddRandomForceAtStart.h"
#include "foundation/Button3D.h"
#include "foundation/CheckTriggerWithPlayer.h"
#include "foundation/DeActiveOnStart.h"
#include "foundation/DelaySetActiveInStart.h"
#include "foundation/DestroyByTime.h"
#include "foundation/FollowTransformY.h"
#include "foundation/FoundationAssetTypes.h"
#include "foundation/FrameByFrameSprite.h"
#include "foundation/HideByTime.h"
#include "foundation/HideByTouchScreen.h"
#include "foundation/RagdollHelper.h"
#include "foundation/SBMRandomInt.h"
#include "foundation/SBMSetTriggerAfterTime.h"
#include "foundation/SetActiveRandomInStart.h"
#include "foundation/StaticBatchingInStart.h"
#include "foundation/VisibleRenderEvent.h"

using namespace engine;

namespace {

// Nearly every test here builds its behaviour on an inactive object, sets the fields, activates
// the object and steps the engine by whole frames. Time is therefore checked by counting frames at
// 60 a second, usually a little short of a delay and then a little past it, as with 29 and 31
// frames around 0.5 s. One engine belongs to the fixture and outlives the locals of a test body,
// so callbacks that capture locals are cleared before the body ends where the engine might still
// call them.
class SmallBehavioursTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so modules can be asked for here. The
    // fixed seed makes the random picks the same on each run, which keeps the tests that expect
    // every value to turn up repeatable.
    SmallBehavioursTest() {
        engine.Module<InputModule>();
        RegisterFoundationAssetTypes();
        Random::InitState(5);
    }
    // An inactive object, so that fields can be set before the component wakes.
    template <class T> T* Make(const std::string& name = "Thing") {
        SceneObject* o = SceneObject::Create(name);
        // Switched off before the component is added, so that nothing wakes until the caller
        // activates the object. Sibling components can be added in between and are then there to
        // be found on waking.
        o->SetActive(false);
        return o->AddComponent<T>();
    }
    // The picture is the same every time; only the name tells two squares apart, and the flipbook
    // test compares names.
    static std::shared_ptr<Sprite> Square(const std::string& name) {
        return Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                               "<rect width='10' height='10' fill='#fff'/></svg>",
                               name, 10.0f);
    }
    Engine engine;
};

TEST_F(SmallBehavioursTest, HideByTouchScreenWaitsItsTimeWhileThePointerIsHeld) {
    ScriptedInput::MouseDown(0, {100, 100});
    engine.Step(); // held from before the object is enabled
    auto* h = Make<HideByTouchScreen>();
    EXPECT_FLOAT_EQ(h->_timeCheckAfterEnable, 1.5f);
    h->gameObject()->SetActive(true);
    // 89 frames are 1.483 s, just short of the 1.5 s wait; two more make 1.517 s.
    engine.RunFrames(89);
    EXPECT_TRUE(h->gameObject()->activeSelf());
    engine.RunFrames(2);
    EXPECT_FALSE(h->gameObject()->activeSelf());

    // Without the pointer held it stays, however long.
    ScriptedInput::MouseUp(0);
    // This frame takes in the release before the object is enabled again; otherwise the pointer
    // would still count as held.
    engine.Step();
    h->gameObject()->SetActive(true);
    // 200 frames are 3.33 s, more than twice the wait, so time alone is shown not to hide the
    // object. The wait is then over, and the next press hides it within one frame.
    engine.RunFrames(200);
    EXPECT_TRUE(h->gameObject()->activeSelf());
    ScriptedInput::MouseDown(0, {5, 5});
    engine.Step();
    EXPECT_FALSE(h->gameObject()->activeSelf());
}

TEST_F(SmallBehavioursTest, FollowTransformYKeepsItsHeightToTheTargetAfterItsDelay) {
    SceneObject* target = SceneObject::Create("Target");
    target->transform()->setPosition({7, 5, 0});
    auto* f = Make<FollowTransformY>();
    // Three different coordinates, so that a change to x or z would show up as well as a wrong
    // height.
    f->transform()->setPosition({1, 2, 3});
    f->_target = target->transform();
    f->gameObject()->SetActive(true);
    // Moved after activation but before the delay ends, to tell the two possible distances apart:
    // 5 - 2 = 3 at activation, 6 - 2 = 4 after the delay.
    target->transform()->setPosition({7, 6, 0});
    engine.RunFrames(5); // within 0.1 s: ignores the target
    EXPECT_EQ(f->transform()->position(), Vector3(1, 2, 3));
    engine.RunFrames(2); // past 0.1 s: the distance is taken now (6 - 2)
    EXPECT_TRUE(f->_isActive);
    // With the distance of 4 the height becomes 10 - 4 = 6; a distance taken at activation would
    // give 7. The target's new x and z must not be copied.
    target->transform()->setPosition({-3, 10, 9});
    engine.Step();
    EXPECT_EQ(f->transform()->position(), Vector3(1, 6, 3));

    // While disabled it must ignore the target, which would otherwise pull it up to 20 - 4 = 16.
    f->setEnabled(false);
    target->transform()->setPosition({0, 20, 0});
    engine.Step();
    EXPECT_EQ(f->transform()->position(), Vector3(1, 6, 3));
}

TEST_F(SmallBehavioursTest, TimedShowHideAndDestroy) {
    auto* hide = Make<HideByTime>();
    hide->_timeHide = 0.5f;
    auto* shown = SceneObject::Create("Shown");
    shown->SetActive(false);
    auto* delay = Make<DelaySetActiveInStart>("Delay");
    delay->_go = shown;
    delay->_delay = 0.25f;
    auto* doomed = Make<DestroyByTime>("Doomed");
    doomed->_timeDelay = 1.0f;
    // A Ref turns false once its object is destroyed, so it can still be tested at the end, when
    // the plain pointer may no longer be used.
    Ref<SceneObject> doomedRef = doomed->gameObject();
    auto* off = Make<DeActiveOnStart>("Off");

    // All four are activated before the same frame, so one running frame count serves every timer
    // below.
    for (Behaviour* b : std::vector<Behaviour*>{hide, delay, doomed, off})
        b->gameObject()->SetActive(true);
    engine.Step();
    EXPECT_FALSE(off->gameObject()->activeSelf());
    engine.RunFrames(13); // 0.23 s
    EXPECT_FALSE(shown->activeSelf());
    // 16 frames in all, 0.267 s, which is past the 0.25 s delay.
    engine.RunFrames(2);
    EXPECT_TRUE(shown->activeSelf());
    engine.RunFrames(15); // 0.5 s
    EXPECT_FALSE(hide->gameObject()->activeSelf());
    EXPECT_TRUE(doomedRef);
    hide->gameObject()->SetActive(true); // each enable schedules a new hide
    // Counted from the second enable: 29 frames are 0.483 s and still visible, 31 are 0.517 s and
    // hidden. A timer left from the first enable would not explain the second hide.
    engine.RunFrames(29);
    EXPECT_TRUE(hide->gameObject()->activeSelf());
    engine.RunFrames(2);
    EXPECT_FALSE(hide->gameObject()->activeSelf());
    EXPECT_FALSE(doomedRef); // 1.03 s: destroyed at 1 s

    // These calls find methods by their text name, and the result tells whether the name is known.
    // Renaming a method without its registered name would break such callers.
    EXPECT_TRUE(hide->CallMethodByName("HideObject"));
    EXPECT_TRUE(delay->CallMethodByName("DelaySetActive"));
    EXPECT_FALSE(hide->CallMethodByName("Hide"));
}

TEST_F(SmallBehavioursTest, FrameByFrameSpriteStartsOnTheSecondSpriteAndCycles) {
    auto* f = Make<FrameByFrameSprite>();
    auto* sr = f->gameObject()->AddComponent<SpriteRenderer>();
    auto a = Square("a"), b = Square("b"), c = Square("c");
    f->m_sprites = {a, b, c};
    f->gameObject()->SetActive(true);
    EXPECT_EQ(f->SpriteRenderer(), sr);
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) { // 0.67 s: 33 physics steps
        engine.Step();
        // A name is noted only when it differs from the last one, so the list gives the order of
        // the sprites and not how many frames each was held.
        if (sr->sprite && (shown.empty() || shown.back() != sr->sprite->name()))
            shown.push_back(sr->sprite->name());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"b", "c", "a", "b", "c", "a", "b"}));

    auto* empty = Make<FrameByFrameSprite>("Empty");
    auto* esr = empty->gameObject()->AddComponent<SpriteRenderer>();
    empty->gameObject()->SetActive(true);
    engine.RunFrames(10); // nothing to show, nothing breaks
    EXPECT_EQ(esr->sprite, nullptr);
}

TEST_F(SmallBehavioursTest, SetActiveRandomInStartShowsExactlyOne) {
    std::set<std::string> picked;
    // With three equally likely options, 30 rounds leave one of them unpicked only about once in
    // 60,000 runs of draws.
    for (int round = 0; round < 30; ++round) {
        auto* s = Make<SetActiveRandomInStart>();
        std::vector<SceneObject*> objs;
        for (int i = 0; i < 3; ++i) {
            objs.push_back(SceneObject::Create("Option" + std::to_string(i)));
            // All options start hidden, so any that is active afterwards was switched on by the
            // behaviour.
            objs.back()->SetActive(false);
            s->_objects.push_back(objs.back());
        }
        s->gameObject()->SetActive(true);
        engine.Step();
        int on = 0;
        for (SceneObject* o : objs)
            if (o->activeSelf()) {
                ++on;
                picked.insert(o->name());
            }
        EXPECT_EQ(on, 1);
        // Destroyed at once and not at the end of a frame, because the next round creates objects
        // with the same names.
        for (SceneObject* o : objs)
            Object::DestroyImmediate(o);
        Object::DestroyImmediate(s->gameObject());
    }
    EXPECT_EQ(picked.size(), 3u);
    Make<SetActiveRandomInStart>("Nothing")->gameObject()->SetActive(true);
    engine.Step(); // an empty list shows nothing
}

TEST_F(SmallBehavioursTest, RandomForceIsOneForceAlongANormalisedDirection) {
    auto* f = Make<AddRandomForceAtStart>();
    auto* rb = f->gameObject()->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setMass(2.0f);
    // Equal corners leave the random pick no room: the direction is (3, 0, 0) on any draw.
    // Normalised it is (1, 0, 0), so its length of 3 must not triple the force.
    f->_dirRandom1 = {3, 0, 0};
    f->_dirRandom2 = {3, 0, 0};
    f->_forceValue = 10.0f;
    auto* still = Make<AddRandomForceAtStart>("Still");
    auto* rb2 = still->gameObject()->AddComponent<Rigidbody>();
    rb2->setUseGravity(false);
    still->_forceValue = 10.0f; // both corners zero: no direction
    f->gameObject()->SetActive(true);
    still->gameObject()->SetActive(true);
    engine.RunFrames(6); // 0.1 s: several physics steps, the force in only one
    // A force acting for one physics step adds force / mass * step: 10 / 2 * 0.02 = 0.1. Applied
    // on every step it would add up to several times that within these six frames.
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2.0f * Time::fixedDeltaTime(), 1e-5f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    // A zero direction has no length to divide by; the body must stay exactly at rest and not pick
    // up not-a-number values, which would fail this comparison.
    EXPECT_EQ(rb2->velocity(), Vector3());
}

TEST_F(SmallBehavioursTest, CheckTriggerWithPlayerHearsOnlyThePlayer) {
    auto* c = Make<CheckTriggerWithPlayer>();
    c->gameObject()->SetActive(true);
    int heard = 0;
    SceneObject* player = SceneObject::Create("Player");
    player->setTag("Player");
    auto* pc = player->AddComponent<SphereCollider>();
    SceneObject* rock = SceneObject::Create("Rock");
    auto* rc = rock->AddComponent<SphereCollider>();
    // Called directly, without physics, so the tag check is tested apart from collision detection.
    c->OnTriggerEnter(pc); // no subscriber: nothing happens
    c->OnTriggerWithPlayer = [&] { ++heard; };
    c->OnTriggerEnter(rc);
    c->OnTriggerEnter(pc);
    EXPECT_EQ(heard, 1);

    // Through the 3D layer: a player body moving into the trigger.
    auto* area = c->gameObject()->AddComponent<BoxCollider>();
    area->setIsTrigger(true);
    area->setSize({2, 2, 2});
    // Starts well clear of the area, whose half width is 1, so that the overlap begins during the
    // run. At 10 units a second the 5 units take half a second, and 60 frames leave room to spare.
    player->transform()->setPosition({5, 0, 0});
    auto* body = player->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity({-10, 0, 0});
    engine.RunFrames(60);
    // One more than before: the entry is reported once, not on each frame of overlap, and the
    // untagged rock standing in the area adds nothing.
    EXPECT_EQ(heard, 2);
    // The callback refers to a local that ends with this test, while the engine and the component
    // live on a little longer.
    c->OnTriggerWithPlayer = nullptr;
}

TEST_F(SmallBehavioursTest, RagdollSwitchesBodiesCollidersAndTheAnimator) {
    auto* r = Make<RagdollHelper>("Body");
    auto* anim = r->gameObject()->AddComponent<Animator>();
    SceneObject* limb = SceneObject::Create("Limb", r->gameObject());
    // This is the rest pose that switching the ragdoll off must bring back.
    limb->transform()->setLocalPosition({0, 1, 0});
    auto* rb = limb->AddComponent<Rigidbody>();
    auto* col = limb->AddComponent<BoxCollider>();
    SceneObject* hidden = SceneObject::Create("Hidden", limb);
    hidden->SetActive(false);
    auto* rb2 = hidden->AddComponent<Rigidbody>();
    // Waking collects the bodies below the helper and puts them in the animated state: kinematic,
    // colliders off, animator in charge.
    r->gameObject()->SetActive(true);

    EXPECT_EQ(r->_rigidbodys.size(), 2u); // the inactive one too
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(rb2->isKinematic());
    EXPECT_FALSE(col->enabled());
    EXPECT_TRUE(anim->enabled());

    r->ActiveRagdoll(true);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(col->enabled());
    EXPECT_FALSE(anim->enabled());
    // Pushed only after the switch, when the bodies are no longer kinematic and can respond to a
    // force.
    r->AddForce({0, 50, 0});
    engine.RunFrames(30);
    EXPECT_NE(limb->transform()->localPosition(), Vector3(0, 1, 0));

    // Switching back must undo the half second of movement and also clear the velocity, or the
    // limb would carry its old motion into the next use.
    r->ActiveRagdoll(false);
    EXPECT_EQ(limb->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(rb->velocity(), Vector3());
    EXPECT_TRUE(anim->enabled());
}

// Both behaviours sit on the machine that "Waiting" enters. Equal ends of "_time" fix the delay at
// 0.5 s, and the default of 7 lies outside the range 0 to 1, so a value that was never drawn can
// be recognised.
const char* kLoop = R"({"type": "AnimatorController", "name": "Blink",
  "parameters": [{"name": "Enter", "type": "bool"}, {"name": "Leave", "type": "bool"},
                 {"name": "Go", "type": "trigger"}, {"name": "RandomInt", "type": "int", "default": 7}],
  "machines": [{"name": "Wait", "behaviours": [
      {"type": "SBMSetTriggerAfterTime", "_paramaterName": "Go", "_time": [0.5, 0.5]},
      {"type": "SBMRandomInt", "minValue": 0, "maxValue": 1}]}],
  "states": [{"name": "Idle"}, {"name": "Waiting", "machine": "Wait"}, {"name": "Done"}],
  "transitions": [
    {"from": "Idle", "to": "Waiting", "conditions": [{"parameter": "Enter", "mode": "if"}]},
    {"from": "Waiting", "to": "Idle", "conditions": [{"parameter": "Leave", "mode": "if"}]},
    {"from": "Waiting", "to": "Done", "conditions": [{"parameter": "Go", "mode": "if"}]}]})";

TEST_F(SmallBehavioursTest, SetTriggerAfterTimeFiresUnlessTheMachineIsLeftEarly) {
    Assets::LoadText(kLoop, "blink.json");
    auto* a = Make<Animator>("Eye");
    a->setRuntimeAnimatorController(Assets::Get<AnimatorController>("Blink"));
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->GetInteger("RandomInt"), 7);
    a->SetBool("Enter", true);
    engine.Step();
    ASSERT_EQ(a->currentStateName(), "Waiting");
    const int r = a->GetInteger("RandomInt");
    EXPECT_TRUE(r == 0 || r == 1);
    // Counted from entering "Waiting": 29 frames are 0.483 s, before the trigger; 32 are 0.533 s,
    // after it.
    engine.RunFrames(29);
    EXPECT_EQ(a->currentStateName(), "Waiting");
    engine.RunFrames(3);
    EXPECT_EQ(a->currentStateName(), "Done");

    // Left at 0.25 s: the trigger never comes.
    auto* b = Make<Animator>("Other");
    b->setRuntimeAnimatorController(Assets::Get<AnimatorController>("Blink"));
    b->gameObject()->SetActive(true);
    b->SetBool("Enter", true);
    engine.Step();
    ASSERT_EQ(b->currentStateName(), "Waiting");
    engine.RunFrames(15);
    // "Enter" is cleared as well, because "Idle" would otherwise lead straight back to "Waiting"
    // and start a new delay.
    b->SetBool("Enter", false);
    b->SetBool("Leave", true);
    engine.Step();
    ASSERT_EQ(b->currentStateName(), "Idle");
    engine.RunFrames(60);
    // No transition out of "Idle" uses "Go", so a late trigger would stay set and be seen here.
    EXPECT_FALSE(b->GetTriggerSet("Go"));

    // The animator gone before the delay: nothing happens.
    auto* c = Make<Animator>("Gone");
    c->setRuntimeAnimatorController(Assets::Get<AnimatorController>("Blink"));
    c->gameObject()->SetActive(true);
    // Play enters the state without waiting for a frame, so the delay is already running when the
    // animator is destroyed. The 40 frames then pass its end at 0.5 s, and the test succeeds by
    // getting through them.
    c->Play("Waiting");
    Object::DestroyImmediate(c->gameObject());
    engine.RunFrames(40);
}

TEST_F(SmallBehavioursTest, RandomIntCoversItsRangeBothEndsIncluded) {
    Assets::LoadText(kLoop, "blink.json");
    auto* a = Make<Animator>("Eye");
    a->setRuntimeAnimatorController(Assets::Get<AnimatorController>("Blink"));
    a->gameObject()->SetActive(true);
    SBMRandomInt* sbm = a->GetBehaviour<SBMRandomInt>();
    ASSERT_NE(sbm, nullptr);
    // Changed on the instance this animator holds, so the new range applies to the entries made
    // below and replaces the 0 to 1 of the asset text.
    sbm->minValue = 2;
    sbm->maxValue = 4;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        a->Play("Waiting");
        seen.insert(a->GetInteger("RandomInt"));
        // Going back to "Idle" makes the next Play a fresh entry, which is what draws a new
        // number.
        a->Play("Idle");
    }
    // Comparing whole sets checks both sides: each of 2, 3 and 4 was drawn, and nothing outside
    // them, such as the default 7, was seen.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(SmallBehavioursTest, VisibleRenderEventFollowsTheCameras) {
    engine.Module<Renderer>();
    auto* camObj = SceneObject::Create("Cam");
    camObj->transform()->setPosition({0, 0, -10});
    // The view reaches 5 units up and down from the centre, so the square at the origin is inside
    // it and the one moved to x = 100 is far outside.
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    auto* v = Make<VisibleRenderEvent>();
    v->gameObject()->AddComponent<SpriteRenderer>()->sprite = Square("s");
    std::vector<std::string> heard;
    v->OnVisible = [&] { heard.push_back("visible"); };
    v->OnInvisible = [&] { heard.push_back("invisible"); };
    v->gameObject()->SetActive(true);
    engine.RunFrames(2);
    v->transform()->setPosition({100, 0, 0});
    engine.RunFrames(2);
    v->OnVisible = nullptr; // unset: nothing called
    // Coming back into view would add a second "visible" if the handler were still set; the list
    // must stay at two entries.
    v->transform()->setPosition({0, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"visible", "invisible"}));
    v->OnInvisible = nullptr; // `heard` goes before the engine does
}

TEST_F(SmallBehavioursTest, StaticBatchingInStartWaitsUnscaledTime) {
    auto* s = Make<StaticBatchingInStart>();
    s->_delayStart = 0.5f;
    SceneObject* child = SceneObject::Create("Rock", s->gameObject());
    auto* sr = child->AddComponent<SpriteRenderer>();
    s->gameObject()->SetActive(true);
    // A delay counted in scaled time would never end now. In real frames, 25 are 0.417 s, before
    // the 0.5 s delay, and 35 are 0.583 s, after it.
    Time::setTimeScale(0.0f); // game time held; the delay still runs out
    engine.RunFrames(25);
    EXPECT_FALSE(StaticBatchingUtility::IsPartOfStaticBatch(sr));
    engine.RunFrames(10);
    EXPECT_TRUE(StaticBatchingUtility::IsPartOfStaticBatch(sr));
    // The time scale is set through a static call and not on an object of this test, so it is put
    // back to normal speed.
    Time::setTimeScale(1.0f);
}

TEST_F(SmallBehavioursTest, Button3DNeedsPressAndReleaseOnItsCollider) {
    engine.Module<Renderer>();
    auto* camObj = SceneObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform()->setPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    auto* b = Make<Button3D>("Crate");
    // The box spans -1 to 1 on each axis, so the point (0, 0, 0) hits it and (3, 3, 0) misses it
    // while still being inside the camera's view.
    b->gameObject()->AddComponent<BoxCollider>()->setSize({2, 2, 2});
    int clicks = 0;
    b->_event.AddListener([&] { ++clicks; });
    b->gameObject()->SetActive(true);
    Camera* cam = camObj->GetComponent<Camera>();
    engine.Step();
    // The camera works out the screen points, so the test does not depend on the size of the
    // screen.
    const Vector3 on3 = cam->WorldToScreenPoint({0, 0, 0});
    const Vector3 off3 = cam->WorldToScreenPoint({3, 3, 0});
    const Vector2 on{on3.x, on3.y}, off{off3.x, off3.y};

    ScriptedInput::MouseDown(0, on);
    // The last argument sets the event that many frames later, so press and release fall in
    // different frames.
    ScriptedInput::MouseUp(0, 1);
    engine.RunFrames(3);
    EXPECT_EQ(clicks, 1);

    ScriptedInput::MouseDown(0, on); // pressed on it, released elsewhere
    ScriptedInput::MouseMove(off, 1);
    ScriptedInput::MouseUp(0, 2);
    // Four frames let the whole scripted sequence play out before the next one is queued, so the
    // two gestures cannot mix.
    engine.RunFrames(4);
    ScriptedInput::MouseDown(0, off); // pressed elsewhere, released on it
    ScriptedInput::MouseMove(on, 1);
    ScriptedInput::MouseUp(0, 2);
    engine.RunFrames(4);
    // Still the one click from the first gesture: neither half of a press and release counts
    // alone, whichever end misses the box.
    EXPECT_EQ(clicks, 1);
}

} // namespace
