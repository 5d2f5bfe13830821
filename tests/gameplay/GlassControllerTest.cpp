// The glass controller over the scene's glasses (show, swap, tint, reset, full, decor, moves), the fill
// sensors' readings from real physics steps, the rim's pouring-out sound and the glass table.
#include "GlassTestSupport.h"
#include "audio/AudioSetup.h"
#include "audio/SoundEmitter.h"
#include "audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Tag.h"
#include "foundation/VoidEventChannelSO.h"
#include "gameplay/GlassConfig.h"
#include "gameplay/GlassDecor.h"
#include "gameplay/GlassInfoSO.h"
#include "gameplay/GlassMouth.h"
#include "startup/DataManager.h"

using namespace glass_test;

namespace {

// A type with no entry, or with a null one, counts as not shown, so the check also works for a
// glass a test has erased. It looks at activeInHierarchy, so a glass under a hidden parent is not
// shown either.
bool Shown(const GlassController* c, TypeGlass type) {
    auto it = c->_glassDict.find(type);
    return it != c->_glassDict.end() && it->second && it->second->gameObject()->activeInHierarchy();
}

// Reads the first renderer as a stand-for-all sample, so `_renders` must not be empty.
Color Tint(const GlassBase* glass) {
    return glass->_renders.front()->color;
}

// The tolerance absorbs float rounding while staying far below one 8-bit colour step (1/255, about
// 0.004), so two colours that differ visibly never pass as equal. Alpha is compared as well.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

class GlassControllerTest : public GlassWorldTest {
protected:
    // The listener goes on before the first frame, so an event raised during start-up would show
    // in `changes` and break the tests that expect 0.
    void SetUp() override {
        BuildWorld();
        key = GlassController::OnChangeGlass.Add([this] { ++changes; });
        Frames(1);
    }
    // The event belongs to the class, not to one controller, so it outlives the fixture. A
    // listener left on it would keep a captured `this` to a destroyed test and be called by the
    // next one.
    void TearDown() override { GlassController::OnChangeGlass.Remove(key); }

    // Expects the type to be in the dictionary. A test that erases an entry must not ask for that
    // type here afterwards; Shown copes with a missing one.
    GlassBase* Glass(TypeGlass type) const { return controller->_glassDict.at(type).get(); }

    int changes = 0;
    DelegateKey key;
};

} // namespace

TEST_F(GlassControllerTest, InitShowsOnlyThatGlassWithoutAnEventAndKeepsTheTint) {
    controller->Init(TypeGlass::Glass_3);
    for (const auto& [name, type] : TypeGlassNames())
        EXPECT_EQ(Shown(controller, type), type == TypeGlass::Glass_3) << name;
    EXPECT_EQ(controller->CurGlass(), TypeGlass::Glass_3);
    controller->ChangeColor(0.5f);
    const Color tinted = Tint(Glass(TypeGlass::Glass_3));
    EXPECT_TRUE(Near(tinted, controller->_gradient.Evaluate(0.5f)));
    // Guards the next check: if the gradient gave white at 0.5, a tint that survived Init could
    // not be told from one that was reset.
    EXPECT_FALSE(Near(tinted, Color::white()));
    controller->Init(TypeGlass::Glass_3);
    EXPECT_TRUE(Near(Tint(Glass(TypeGlass::Glass_3)), tinted));
    EXPECT_EQ(changes, 0);
}

TEST_F(GlassControllerTest, ChangeGlassSwapsUntintsAndRaisesTheEventEvenForTheSameGlass) {
    controller->Init(TypeGlass::Glass_1);
    controller->ChangeColor(0.8f);
    // The type already shown is asked for on purpose. A shortcut that returned early for the same
    // glass would leave the 0.8 tint in place and the count at 0.
    controller->ChangeGlass(TypeGlass::Glass_1);
    EXPECT_TRUE(Shown(controller, TypeGlass::Glass_1));
    EXPECT_TRUE(Near(Tint(Glass(TypeGlass::Glass_1)), Color::white()));
    EXPECT_EQ(changes, 1);

    controller->ChangeGlass(TypeGlass::Glass_7);
    EXPECT_FALSE(Shown(controller, TypeGlass::Glass_1));
    EXPECT_TRUE(Shown(controller, TypeGlass::Glass_7));
    EXPECT_EQ(controller->CurGlass(), TypeGlass::Glass_7);
    EXPECT_EQ(changes, 2);
}

TEST_F(GlassControllerTest, ResetGlassKeepsTheTintAndRaisesNoEvent) {
    controller->Init(TypeGlass::Glass_5);
    controller->ChangeColor(0.3f);
    const Color tinted = Tint(Glass(TypeGlass::Glass_5));
    // Unlike ChangeGlass with the current type, which turns the tint white and raises the event,
    // this leaves both the colour and the count alone.
    controller->ResetGlass();
    EXPECT_TRUE(Shown(controller, TypeGlass::Glass_5));
    EXPECT_TRUE(Near(Tint(Glass(TypeGlass::Glass_5)), tinted));
    EXPECT_EQ(changes, 0);
}

TEST_F(GlassControllerTest, IsFillInNeedsAGlassAndCountsAGlassWithoutSensorsAsFull) {
    // No glass shown yet.
    EXPECT_FALSE(controller->IsFillIn());
    // A glass type the scene has no object for: logged, and still no glass.
    controller->_glassDict.erase(TypeGlass::Glass_2);
    // Emptied first, so that the message found below can only come from this Init call.
    Debug::ClearRecent();
    controller->Init(TypeGlass::Glass_2);
    EXPECT_FALSE(controller->IsFillIn());
    EXPECT_FALSE(Debug::Recent().empty());

    // An empty glass with sensors is not full; one without sensors is.
    controller->Init(TypeGlass::Glass_1);
    Frames(2);
    EXPECT_FALSE(controller->IsFillIn());
    // With no sensor in the list there is none left that could read dry, so the glass counts as
    // full although nothing was poured.
    Glass(TypeGlass::Glass_1)->_fillInCheckers.clear();
    EXPECT_TRUE(controller->IsFillIn());
}

TEST_F(GlassControllerTest, EveryGlassCarriesItsSensorsRimAndAllDecor) {
    for (const auto& [name, type] : TypeGlassNames()) {
        GlassBase* glass = Glass(type);
        ASSERT_NE(glass, nullptr) << name;
        EXPECT_EQ(glass->gameObject()->name(), name);
        ASSERT_NE(glass->InfoSO(), nullptr) << name;
        EXPECT_EQ(glass->InfoSO()->Type, type);
        EXPECT_GE(glass->_fillInCheckers.size(), 2u) << name;
        EXPECT_LE(glass->_fillInCheckers.size(), 3u) << name;
        // No glass has been shown in this test, so the lookups pass true to reach children that
        // are inactive.
        EXPECT_NE(glass->gameObject()->GetComponentInChildren<GlassMouth>(true), nullptr) << name;
        auto* decor = glass->gameObject()->GetComponentInChildren<GlassDecor>(true);
        ASSERT_NE(decor, nullptr) << name;
        ASSERT_EQ(decor->_goDecors.size(), 28u) << name;
        for (std::size_t i = 0; i < decor->_goDecors.size(); ++i) {
            ASSERT_TRUE(decor->_goDecors[i]) << name << " decor " << i;
            // The position in the list matters, not just the name: the decor for a choice is found
            // at the index equal to its TypeStraws value, so the objects must stand in the same
            // order as the names table.
            EXPECT_EQ(decor->_goDecors[i]->name(), TypeStrawsNames()[i].first);
            EXPECT_FALSE(decor->_goDecors[i]->activeSelf());
        }
    }
}

TEST_F(GlassControllerTest, EachGlassKeepsItsOwnDecorChoice) {
    controller->Init(TypeGlass::Glass_1);
    Frames(1);
    controller->ChangeStraw(TypeStraws::umbrela2);
    controller->ChangeStraw(TypeStraws::lime);
    GlassDecor* decor1 = Glass(TypeGlass::Glass_1)->glassDecor();
    ASSERT_NE(decor1, nullptr);
    EXPECT_EQ(decor1->currentDecor(), decor1->_goDecors[static_cast<int>(TypeStraws::lime)].get());
    // Choosing lime must also hide the umbrella chosen just before it, as a glass wears one decor
    // at a time.
    EXPECT_FALSE(decor1->_goDecors[static_cast<int>(TypeStraws::umbrela2)]->activeSelf());
    EXPECT_TRUE(decor1->currentDecor()->activeSelf());

    controller->ChangeGlass(TypeGlass::Glass_4);
    Frames(1);
    controller->ChangeStraw(TypeStraws::straws2);
    controller->ChangeGlass(TypeGlass::Glass_1);
    EXPECT_EQ(decor1->currentDecor(), decor1->_goDecors[static_cast<int>(TypeStraws::lime)].get());
    // Checks the whole hierarchy, since the decor's own flag could stay set while its glass was
    // hidden. The straw picked for Glass_4 in between must not have replaced the lime here.
    EXPECT_TRUE(decor1->currentDecor()->activeInHierarchy());
}

TEST_F(GlassControllerTest, MovesHoldThePhysicsStillUntilTheGlassArrives) {
    controller->Init(TypeGlass::Glass_1);
    Brimflow_Spawner* e = MakeEmitter(0, 50);
    e->SetupParticles(false);
    e->Spawn();
    // Gives the emitter time to release drops; front() below needs at least one.
    Frames(20);
    MetaballParticleClass* falling = ActiveDrops().front();
    const Vector3 before = falling->transform()->position();
    Transform* mover = controller->_glassMoveParent.get();

    // A move lasts 0.5 s, 30 frames. This one would end at frame 30, but the second starts at
    // frame 15 and ends at frame 45. The check at frame 35 therefore falls after the first end and
    // before the second, where physics must still be held; ten frames later it must be running
    // again.
    controller->MoveDown();
    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::Script);
    Frames(15);
    // A second move during the first takes over; the first one's end hands nothing back.
    controller->ModeUp();
    Frames(20);
    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::Script);
    // Exact equality is meant: with no physics step taken, the drop's position is not recomputed
    // at all.
    EXPECT_EQ(falling->transform()->position(), before);
    Frames(10);
    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::FixedUpdate);
    EXPECT_NEAR(mover->position().y, 0.0f, 1e-4f);

    controller->MoveDown();
    Frames(30); // 0.5 s
    EXPECT_NEAR(mover->position().y, -1.75f, 1e-4f);
    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::FixedUpdate);
    // The glass went with its mover.
    EXPECT_NEAR(Glass(TypeGlass::Glass_1)->transform()->position().y, -1.75f, 1e-4f);
}

TEST_F(GlassControllerTest, TheGlassTableListsTheAuthoredGlassesAndSkipsBrokenEntries) {
    auto* config = SceneObject::Create("Configs")->AddComponent<GlassConfig>();
    // One entry whose glass object is gone, one whose icon file is missing.
    controller->_glassDict.erase(TypeGlass::Glass_9);
    // Shares its type with the authored Glass_10, so the table must pass over this entry and still
    // keep the good one. The name check further down would catch the wrong one being listed.
    auto* broken = Assets::Create<GlassInfoSO>("Glass_10_broken");
    broken->Type = TypeGlass::Glass_10;
    broken->Icon = Sprite::Load("sprites/gameplay/glass/no_such_icon.svg");
    // And a malformed one: its type names no glass.
    Debug::ClearRecent();
    Assets::LoadText(R"([{"type": "GlassInfoSO", "name": "Glass_odd", "Type": "Glass_99",
                          "Icon": "sprites/gameplay/glass/glass_1_icon.svg"}])",
                     "extra/Glasses.json");
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Glass_odd"));
    // The loader's own complaint about Glass_odd is dropped here, so the count below sees just
    // what FillGlassTable reports.
    Debug::ClearRecent();
    app::FillGlassTable(*config, *controller);

    std::vector<TypeGlass> expected;
    // Types 0 to 10 without 9 leave ten glasses, in ascending order; the comparison with GetAll
    // checks that order too.
    for (int i = 0; i <= 10; ++i)
        if (i != 9) expected.push_back(static_cast<TypeGlass>(i));
    EXPECT_EQ(config->GetAll(), expected);
    for (TypeGlass type : expected)
        EXPECT_EQ(config->Get(type)->InfoSO()->name(), "Glass_" + std::to_string(static_cast<int>(type)));
    int named = 0;
    for (const auto& line : Debug::Recent()) {
        named += line.text.find("Glasses.json', entry 'Glass_9'") != std::string::npos;
        named += line.text.find("entry 'Glass_10_broken': its icon is missing") != std::string::npos;
        named += line.text.find("'extra/Glasses.json', entry 'Glass_odd': its Type") != std::string::npos;
    }
    EXPECT_EQ(named, 3);
    // The default glasses are unlocked without any save record.
    int unlocked = 0;
    for (TypeGlass type : expected)
        unlocked += config->Get(type)->InfoSO()->IsUnlocked();
    // At least three of the ten are open and at least one is locked, so neither "nothing unlocked"
    // nor "everything unlocked" passes.
    EXPECT_GE(unlocked, 3);
    EXPECT_LT(unlocked, 10);
}

namespace {

// A fill sensor and two drops stepped by hand, so each step's reports can be read.
class FillSensorTest : public ::testing::Test {
protected:
    // With physics on Script, engine.Step runs a frame without moving the simulation, so contacts
    // change only when a test calls Step. Without gravity the drops stay where they are put. The
    // sensor box spans x from -0.5 to 0.5, and the drops of radius 0.05 at -0.2 and 0.2 lie well
    // inside it without touching each other.
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        Physics2D::setSimulationMode(SimulationMode2D::Script);
        Physics2D::setGravity({0, 0});
        SceneObject* s = SceneObject::Create("Sensor");
        auto* box = s->AddComponent<BoxCollider2D>();
        box->setSize({1, 0.2f});
        box->setIsTrigger(true);
        sensor = s->AddComponent<CheckFillIn>();
        a = Drop("A", {-0.2f, 0}, Tag::Water);
        b = Drop("B", {0.2f, 0}, Tag::Water);
        engine.Step();
    }
    SceneObject* Drop(const char* name, Vector2 at, const char* tag) {
        SceneObject* o = SceneObject::Create(name);
        o->setTag(tag);
        o->transform()->setPosition({at.x, at.y, 0});
        o->AddComponent<Rigidbody2D>()->setGravityScale(0);
        o->AddComponent<CircleCollider2D>()->setRadius(0.05f);
        return o;
    }
    static void Step() { Physics2D::Simulate(0.02f); }

    Engine engine;
    CheckFillIn* sensor = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

} // namespace

TEST_F(FillSensorTest, ADropLeavingReadsEmptyUntilTheNextStayReportEvenWithOthersIn) {
    // What the sensor reads at each drop's leaving, seen from a component after it on its object.
    struct Probe : public Behaviour {
        ENGINE_COMPONENT(Probe)
    public:
        CheckFillIn* sensor = nullptr;
        std::vector<bool> atExit;
        void OnTriggerExit2D(Collider2D*) override { atExit.push_back(sensor->IsFill()); }
    };
    // Must be added after the sensor, so that the sensor has already handled the exit when the
    // probe reads it.
    auto* probe = sensor->gameObject()->AddComponent<Probe>();
    probe->sensor = sensor;
    Step();
    EXPECT_TRUE(sensor->IsFill());
    a->transform()->setPosition({5, 5, 0});
    Step();
    // A's leaving emptied it although B is still in; B's stay report of the same step filled it again.
    ASSERT_EQ(probe->atExit.size(), 1u);
    EXPECT_FALSE(probe->atExit[0]);
    EXPECT_TRUE(sensor->IsFill());
    // The last drop leaving leaves it empty.
    b->transform()->setPosition({-5, 5, 0});
    Step();
    EXPECT_FALSE(sensor->IsFill());
    Step();
    EXPECT_FALSE(sensor->IsFill());
}

TEST_F(FillSensorTest, OnlyLiquidCountsAndSwitchingTheSensorClearsIt) {
    // Moved out before the first step, so A never enters and B alone decides the readings.
    a->transform()->setPosition({5, 5, 0});
    b->setTag("Untagged");
    Step();
    Step();
    EXPECT_FALSE(sensor->IsFill());
    // B is already inside when it becomes water, so there is no new entry to react to. The sensor
    // has to look at the tag on stay reports as well.
    b->setTag(Tag::Water);
    Step();
    EXPECT_TRUE(sensor->IsFill());
    sensor->setEnabled(false);
    EXPECT_FALSE(sensor->IsFill());
    // A step with B still inside while the sensor is off. Nothing from it may be kept, so the
    // sensor reads empty when switched on again, until a further step reports B.
    Step();
    sensor->setEnabled(true);
    EXPECT_FALSE(sensor->IsFill());
}

namespace {

// The rim with the game's sound managers: a drop crossing it while the phone is tilted starts the
// looping pouring-out sound once; it stops 1.5 s after the last crossing.
class RimSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        RegisterAudioContent();
        ASSERT_TRUE(EnsureAudioAssets());
        auto* ready = Assets::Create<VoidEventChannelSO>("RimSceneReady");
        SceneManager::SetBuildList({{"Rim"}});
        // `mouth` and `drop` are set when the scene is built, so they are null until LoadScene has
        // run.
        SceneManager::RegisterBuilder("Rim", [this, ready](Scene& scene) {
            scene.CreateObject("DataManager")->AddComponent<DataManager>();
            AddAudioManagers(scene, ready);
            SceneObject* m = scene.CreateObject("Mouth");
            auto* box = m->AddComponent<BoxCollider2D>();
            box->setSize({2, 0.3f});
            box->setIsTrigger(true);
            mouth = m->AddComponent<GlassMouth>();
            SceneObject* d = scene.CreateObject("Drop");
            d->setTag(Tag::Water);
            d->AddComponent<Rigidbody2D>()->setGravityScale(0);
            drop = d->AddComponent<CircleCollider2D>();
            drop->setRadius(0.05f);
            // Starts well above the rim box, which reaches from y -0.15 to 0.15, so loading the
            // scene causes no crossing.
            d->transform()->setPosition({0, 3, 0});
        });
        ASSERT_NE(SceneManager::LoadScene("Rim"), nullptr);
        engine.Step();
    }
    // The drop passes through the rim: in on one physics step, out on a later one.
    void Cross() {
        // Each half waits three frames, 0.05 s, for physics to notice the new place. Moving the
        // drop in and straight back out would leave no contact to report.
        drop->transform()->setPosition({0, 0, 0});
        engine.RunFrames(3);
        drop->transform()->setPosition({0, 3, 0});
        engine.RunFrames(3);
    }
    // Returns a count, not a yes or no, so that a second sound started on top of the first is
    // noticed.
    int PouringOutSounds() const {
        int n = 0;
        for (SoundEmitter* e : FindObjectsOfType<SoundEmitter>())
            n += e->IsPlaying() && e->GetClip() && e->GetClip()->name() == "pour_out";
        return n;
    }

    Engine engine;
    GlassMouth* mouth = nullptr;
    CircleCollider2D* drop = nullptr;
};

} // namespace

TEST_F(RimSoundTest, HeldUprightACrossingPlaysNothing) {
    ScriptedInput::SetAcceleration({0, -1, 0});
    engine.Step();
    Cross();
    // Just inside "upright": y at -0.23 is not yet tilted.
    ScriptedInput::SetAcceleration({0.97f, -0.23f, 0});
    engine.Step();
    Cross();
    EXPECT_FALSE(mouth->isPlaySound());
    EXPECT_EQ(PouringOutSounds(), 0);
}

TEST_F(RimSoundTest, TiltedCrossingsStartOneSoundThatStopsOneAndAHalfSecondsAfterTheLast) {
    // A y of -0.2 already counts as tilted while -0.23 in the upright test does not, so together
    // the two tests pin the limit between those values.
    ScriptedInput::SetAcceleration({0.97f, -0.2f, 0});
    engine.Step();
    Cross();
    ASSERT_TRUE(mouth->isPlaySound());
    EXPECT_EQ(PouringOutSounds(), 1);
    // More crossings keep the one sound going.
    for (int i = 0; i < 10; ++i)
        Cross();
    EXPECT_EQ(PouringOutSounds(), 1);
    // The time of the latest crossing, on the same clock as Time::time. The loop below steps as
    // long as the next frame would still fall within the tail: for a last crossing at 2.0 s it
    // stops just before the frame that passes 3.5 s, so exactly one more Step must end the sound.
    const float last = mouth->timePlaySound();
    EXPECT_GT(last, 0.0f);
    // Up to 1.5 s after the last crossing it still runs; in the frame after, it has stopped.
    while (Time::time() + 1 / 60.0f <= last + GlassMouth::kSoundTail)
        engine.Step();
    EXPECT_TRUE(mouth->isPlaySound());
    EXPECT_EQ(PouringOutSounds(), 1);
    engine.Step();
    EXPECT_FALSE(mouth->isPlaySound());
    EXPECT_EQ(PouringOutSounds(), 0);
}

TEST_F(RimSoundTest, HidingTheRimStopsItsSound) {
    // Here y is positive, past level, and x points the other way; this must count as tilted too.
    ScriptedInput::SetAcceleration({-0.9f, 0.4f, 0});
    engine.Step();
    Cross();
    ASSERT_EQ(PouringOutSounds(), 1);
    mouth->gameObject()->SetActive(false);
    engine.Step();
    EXPECT_EQ(PouringOutSounds(), 0);
    // Shown again, the next crossing starts a new sound at once.
    mouth->gameObject()->SetActive(true);
    engine.Step();
    // A crossing during a running sound starts no new one, so this would fail if the rim still
    // took its old sound for running after being hidden.
    Cross();
    EXPECT_EQ(PouringOutSounds(), 1);
}
