// Animators: parameters, transitions by condition and exit time, triggers used up, the state-machine
// behaviours' callbacks, enabling and disabling, and controllers with unknown names in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Recorders are created by the controller from the asset, so tests hold no pointer to them; they
// all write to this one list instead. It outlives each test.
std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

// Writes every callback it hears, tagged with its "label" field.
class Recorder : public StateMachineBehaviour {
public:
    std::string label = "?";
    // The label comes from the behaviour's own entry in the JSON, which is how one class can stand
    // for idle, shake and moves in the same trace.
    void Read(AssetReader& r) override { r.Read("label", label); }
    void OnStateEnter(Animator*, const AnimatorStateInfo& info, int) override {
        Trace().push_back(label + " enter " + info.name);
    }
    void OnStateExit(Animator*, const AnimatorStateInfo& info, int) override {
        Trace().push_back(label + " exit " + info.name);
    }
    // Machine callbacks get no state info, so the entry is the label alone, as in "moves machine
    // enter".
    void OnStateMachineEnter(Animator*, int) override { Trace().push_back(label + " machine enter"); }
    void OnStateMachineExit(Animator*, int) override { Trace().push_back(label + " machine exit"); }
};

// Locked starts true and so holds back Idle to Opened even when Open is set. Shake and Spin share
// the machine Moves, but Spin has no Recorder: entering or leaving it adds no state entry to the
// trace, only machine entries where Moves itself is entered or left.
const char* kChest = R"({"type": "AnimatorController", "name": "Chest",
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Speed", "type": "float"},
                 {"name": "Locked", "type": "bool", "default": true}, {"name": "Count", "type": "int"}],
  "states": [{"name": "Idle", "behaviours": [{"type": "Recorder", "label": "idle"}]},
             {"name": "Shake", "length": 0.5, "machine": "Moves", "behaviours": [{"type": "Recorder", "label": "shake"}]},
             {"name": "Spin", "machine": "Moves"},
             {"name": "Opened"}],
  "machines": [{"name": "Moves", "behaviours": [{"type": "Recorder", "label": "moves"}]}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Opened", "conditions": [{"parameter": "Open", "mode": "if"},
                                                    {"parameter": "Locked", "mode": "ifNot"}]},
    {"from": "Idle", "to": "Shake", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
    {"from": "Shake", "to": "Spin", "hasExitTime": true, "exitTime": 1.0},
    {"from": "Spin", "to": "Idle", "conditions": [{"parameter": "Count", "mode": "equals", "threshold": 3}]},
    {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Count", "mode": "less", "threshold": 0}]}
  ]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace().clear();
        // Has to come before any controller is loaded: the loader finds behaviours by this name,
        // and an unregistered one is logged and left out.
        StateMachineBehaviour::Register<Recorder>("Recorder");
        AnimatorController::RegisterAssetType();
    }
    // The name must match the one inside the JSON, since the asset is fetched by it after loading.
    // The file name passed to LoadText is only a label, which turns up in load errors.
    Animator* MakeAnimator(const char* json = kChest, const char* name = "Chest") {
        Assets::LoadText(json, "chest.json");
        auto* o = SceneObject::Create("Box");
        auto* a = o->AddComponent<Animator>();
        a->setRuntimeAnimatorController(Assets::Get<AnimatorController>(name));
        return a;
    }
    Engine engine;
};

// No frame is stepped here: setting the controller is enough to enter the default state and fire
// its callback.
TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultValues) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->GetBool("Locked"));
    EXPECT_EQ(a->GetInteger("Count"), 0);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"idle enter Idle"}));
}

TEST_F(AnimatorTest, TriggersWaitForTheirOtherConditionsAndAreUsedUp) {
    Animator* a = MakeAnimator();
    // The trigger is only one of two conditions. While Locked is true the transition can't fire,
    // and the trigger stays set across frames until it does.
    a->SetTrigger("Open");
    engine.RunFrames(3);
    EXPECT_EQ(a->currentStateName(), "Idle"); // still locked
    EXPECT_TRUE(a->GetTriggerSet("Open"));    // the trigger waits
    a->SetBool("Locked", false);
    engine.Step();
    EXPECT_EQ(a->currentStateName(), "Opened");
    EXPECT_FALSE(a->GetTriggerSet("Open"));

    // A second animator on the same controller has its own parameter values, so Locked is true
    // again here although the first one was unlocked.
    Animator* b = MakeAnimator();
    b->SetTrigger("Open");
    // Withdrawn before the unlock, so once Locked is false there is no trigger left to act on.
    b->ResetTrigger("Open");
    b->SetBool("Locked", false);
    engine.RunFrames(2);
    EXPECT_EQ(b->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeAndMachineCallbacksInOrder) {
    Animator* a = MakeAnimator();
    a->SetFloat("Speed", 1.0f);
    engine.Step();
    ASSERT_EQ(a->currentStateName(), "Shake");
    // Shake leaves at exit time 1.0 of its 0.5 s length, which is 30 frames of 1/60 s. After 29
    // frames, about 0.483 s, it must still be playing.
    engine.RunFrames(29); // 0.48 s into a 0.5 s state
    EXPECT_EQ(a->currentStateName(), "Shake");
    // Brings the total to 31 frames, about 0.517 s, one frame past the limit to allow for
    // rounding.
    engine.RunFrames(2);
    EXPECT_EQ(a->currentStateName(), "Spin"); // same machine: no machine callbacks
    a->SetInteger("Count", 3);
    engine.Step();
    EXPECT_EQ(a->currentStateName(), "Idle");
    // Going in, the old state exits first, then the machine is entered, then the new state. Spin
    // leaves no entries of its own, so "moves machine exit" follows directly on the exit from
    // Shake, though it happens only on the later move from Spin to Idle.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"idle enter Idle", "idle exit Idle", "moves machine enter",
                                                 "shake enter Shake", "shake exit Shake",
                                                 "moves machine exit", "idle enter Idle"}));
}

TEST_F(AnimatorTest, AnyStateAndDisabling) {
    Animator* a = MakeAnimator();
    a->setEnabled(false);
    // Parameters can still be set while disabled. The value is kept and takes effect on the first
    // step after enabling.
    a->SetFloat("Speed", 1.0f);
    engine.RunFrames(5);
    EXPECT_EQ(a->currentStateName(), "Idle"); // a disabled animator holds
    a->setEnabled(true);
    engine.Step();
    EXPECT_EQ(a->currentStateName(), "Shake");
    // Speed goes back to 0 so that Idle does not move on to Shake in the next step; the negative
    // Count then fires the transition from Any.
    a->SetFloat("Speed", 0.0f);
    a->SetInteger("Count", -1);
    engine.Step();
    EXPECT_EQ(a->currentStateName(), "Idle"); // from any state
    // Count is still -1, so the condition from Any still holds, but its target is already the
    // current state.
    engine.Step();
    EXPECT_EQ(a->currentStateName(), "Idle"); // not again into itself
}

TEST_F(AnimatorTest, PlayJumpsAndDestroyLeavesTheMachines) {
    Animator* a = MakeAnimator();
    // No transition leads from Idle to Spin. Play ignores the conditions and changes state at
    // once, without a step.
    a->Play("Spin");
    EXPECT_EQ(a->currentStateName(), "Spin");
    Debug::ClearRecent();
    a->Play("Nowhere");
    EXPECT_EQ(a->currentStateName(), "Spin");
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "state 'Nowhere' does not exist"));
    // Drops the entries from starting up and from Play, leaving only what destroying the object
    // adds.
    Trace().clear();
    // Spin is current, so the machine Moves is still entered and must hear its exit. Spin has no
    // behaviour to report its own.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Trace(), (std::vector<std::string>{"moves machine exit"}));
}

TEST_F(AnimatorTest, UnknownNamesInTheAssetAreLoggedAndLeftOut) {
    Debug::ClearRecent();
    // Four of the five transitions name an unknown state, parameter or mode, and only the last is
    // sound. State A loses its unknown behaviour but stays.
    const char* broken = R"({"type": "AnimatorController", "name": "Broken",
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "X", "type": "vector"}],
      "states": [{"name": "A", "behaviours": [{"type": "NoSuchBehaviour"}]}, {"name": "B"}],
      "defaultState": "Z",
      "transitions": [{"from": "A", "to": "C"}, {"from": "Q", "to": "B"},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "Missing", "mode": "if"}]},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "sometimes"}]},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]}]})";
    Animator* a = MakeAnimator(broken, "Broken");
    for (const char* text :
         {"unknown parameter type 'vector'", "unknown state-machine behaviour 'NoSuchBehaviour'",
          "unknown state 'Z'", "unknown state 'C'", "unknown state 'Q'", "unknown parameter 'Missing'",
          "unknown condition mode 'sometimes'"}) {
        bool found = false;
        // Searched by hand because the fault and the file name must both appear in the same error
        // line.
        for (const auto& e : Debug::Recent())
            if (e.level == LogLevel::Error && e.text.find(text) != std::string::npos &&
                e.text.find("chest.json") != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << text;
    }
    AnimatorController* c = Assets::Get<AnimatorController>("Broken");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transitions.size(), 1u);
    // The default state Z is unknown, so the animator starts in A, the first state listed.
    EXPECT_EQ(a->currentStateName(), "A");
    a->SetTrigger("Go");
    engine.Step();
    EXPECT_EQ(a->currentStateName(), "B");

    Debug::ClearRecent();
    // Go is a trigger, so this call is refused with a warning that names the setter used.
    a->SetInteger("Go", 1); // wrong type
    a->SetBool("Nope", true);
    // An unknown bool reads as false.
    EXPECT_FALSE(a->GetBool("Nope"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "parameter 'Go' is not of the type SetInteger uses"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "parameter 'Nope' does not exist"));
}

TEST_F(AnimatorTest, NoControllerAndAnEmptyOneStayIdle) {
    auto* o = SceneObject::Create("Bare");
    auto* a = o->AddComponent<Animator>();
    // Stepping with no controller must be harmless; the current state's name is simply empty.
    engine.RunFrames(2);
    EXPECT_EQ(a->currentStateName(), "");
    Debug::ClearRecent();
    a->SetTrigger("Go");
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "has no controller"));

    Debug::ClearRecent();
    Assets::LoadText(R"({"type": "AnimatorController", "name": "Empty"})", "empty.json");
    // The missing states are reported while loading, before any animator is given the controller.
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "no states"));
    a->setRuntimeAnimatorController(Assets::Get<AnimatorController>("Empty"));
    engine.RunFrames(2);
    EXPECT_EQ(a->currentStateName(), "");
}

} // namespace
