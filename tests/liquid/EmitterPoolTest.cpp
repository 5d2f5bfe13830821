// The emitter's pool: building and rebuilding it under its hidden parent, the drop settings it writes,
// Restore, start-up and tear-down.
#include "LiquidTestSupport.h"

using namespace liquid_test;

namespace {

// Checks the life of an emitter's pool from set-up to destruction. SetupParticles makes DropCount
// inactive copies of the template under a parent known by its name, writes the emitter's settings
// to them, and replaces the whole pool when called again. Spawn takes drops from that pool,
// Restore puts them back, and destroying the emitter removes it. The tests hold Refs, which turn
// false once their object is destroyed, to see what was removed. Timings count frames of 1/60 s.
class EmitterPoolTest : public LiquidTest {};

// The instance ID gives each emitter its own parent name. This must match the name SetupParticles
// uses, since a test plants a stale object under it.
std::string ParentName(const Brimflow_Spawner* e) {
    return "BrimflowParticlesID_" + std::to_string(e->GetInstanceID());
}

} // namespace

TEST_F(EmitterPoolTest, SetupBuildsInactiveDropsUnderTheHiddenParent) {
    Brimflow_Spawner* e = MakeEmitter({1, 2, 0}, 4);
    e->FillColor = Color(0.2f, 0.3f, 0.4f, 1);
    e->Blending = true;
    e->ParticlesTag = "Water";
    // The layer comes from the template, while the tag comes from the emitter's ParticlesTag.
    dropTemplate->setLayer(9);
    e->SetupParticles(false);

    ASSERT_EQ(e->WaterDropsObjects.size(), 4u);
    EXPECT_EQ(e->AllBallsCount(), 4);
    EXPECT_EQ(e->DropsUsed, 0);
    ASSERT_NE(e->Parent(), nullptr);
    EXPECT_EQ(e->Parent()->name(), ParentName(e));
    for (const auto& d : e->WaterDropsObjects) {
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->Active());
        EXPECT_FALSE(d->gameObject()->activeSelf());
        EXPECT_EQ(d->gameObject()->parent(), e->Parent());
        EXPECT_EQ(d->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
        EXPECT_EQ(d->transform()->position(), Vector3(1, 2, 0));
        EXPECT_EQ(d->gameObject()->tag(), "Water");
        EXPECT_EQ(d->gameObject()->layer(), 9);
        EXPECT_EQ(d->sprite()->color, e->FillColor);
        EXPECT_EQ(d->trail()->startColor, e->FillColor);
        EXPECT_EQ(d->trail()->endColor, e->FillColor);
        EXPECT_TRUE(d->BlendingColor);
        EXPECT_EQ(d->SpawnerParent.get(), e);
        // Each drop's MObject names its own copy, not the template.
        EXPECT_EQ(d->MObject.get(), d->gameObject());
    }
}

TEST_F(EmitterPoolTest, RebuildingDestroysTheOldPoolAndAnyStaleParent) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 3);
    // A parent of the same name left by an earlier set-up is found by name and removed.
    SceneObject* stale = SceneObject::Create(ParentName(e));
    Ref<SceneObject> staleRef = stale;
    e->SetupParticles(false);
    EXPECT_FALSE(staleRef);

    // A copy of the list, so its Refs still refer to the old drops after the set-up has replaced
    // the emitter's own list.
    std::vector<Ref<MetaballParticleClass>> first = e->WaterDropsObjects;
    Ref<SceneObject> firstParent = e->Parent();
    e->DropCount = 5;
    e->SetupParticles(false);
    for (const auto& d : first)
        EXPECT_FALSE(d);
    EXPECT_FALSE(firstParent);
    EXPECT_EQ(e->WaterDropsObjects.size(), 5u);
    EXPECT_EQ(e->Parent()->name(), ParentName(e));
    // Start runs in this frame, so a second parent made by it would be counted as well.
    Frames(1);
    int parents = 0;
    SceneManager::VisitAllObjects(true, [&](SceneObject* o) {
        parents += o->name() == ParentName(e);
        return true;
    });
    EXPECT_EQ(parents, 1);
}

TEST_F(EmitterPoolTest, EmptyPoolStillHasItsParentAndDropCountWaitsForTheNextSetup) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 0);
    e->SetupParticles(false);
    EXPECT_TRUE(e->WaterDropsObjects.empty());
    EXPECT_EQ(e->AllBallsCount(), 0);
    EXPECT_NE(e->Parent(), nullptr);

    // A new count does nothing by itself: the pool stays empty over two frames, until
    // SetupParticles reads it.
    e->DropCount = 6;
    Frames(2);
    EXPECT_TRUE(e->WaterDropsObjects.empty());
    e->SetupParticles(false);
    EXPECT_EQ(e->WaterDropsObjects.size(), 6u);
}

// The trail is on only for a start size above 0, so 0 and -1 both switch it off. Widths and time
// are checked just for the case that is on.
TEST_F(EmitterPoolTest, TrailSettingsReachEveryDrop) {
    struct Case {
        float start, end, delay;
        bool on;
    };
    for (Case c :
         {Case{0.0f, 0.3f, 0.2f, false}, Case{-1.0f, 0.3f, 0.2f, false}, Case{0.25f, 0.1f, 0.3f, true}}) {
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 2);
        e->TrailStartSize = c.start;
        e->TrailEndSize = c.end;
        e->TrailDelay = c.delay;
        e->SetupParticles(false);
        for (const auto& d : e->WaterDropsObjects) {
            EXPECT_EQ(d->trail()->enabled(), c.on) << c.start;
            if (c.on) {
                EXPECT_FLOAT_EQ(d->trail()->startWidth, c.start);
                EXPECT_FLOAT_EQ(d->trail()->endWidth, c.end);
                EXPECT_FLOAT_EQ(d->trail()->time, c.delay);
            }
        }
    }
}

TEST_F(EmitterPoolTest, GlowChildIsMadeWhenOnAndRemovedWhenOff) {
    // A template that brings its own glow child: with the glow off, the copies lose it.
    std::unique_ptr<SceneObject> withGlow = MakeDropTemplate("GlowDrop");
    SceneObject::Create("_glow", withGlow.get());
    ASSERT_NE(withGlow->FindChild("_glow"), nullptr);
    Brimflow_Spawner* off = MakeEmitter({0, 0, 0}, 2);
    // The test owns this template, so it has to live at least until the set-up has copied it.
    off->DropObject = withGlow.get();
    off->SetupParticles(false);
    for (const auto& d : off->WaterDropsObjects)
        EXPECT_EQ(d->gameObject()->FindChild("_glow"), nullptr);

    Brimflow_Spawner* on = MakeEmitter({0, 0, 0}, 2);
    on->GlowEffect = true;
    on->GlowColor = Color(1, 0.5f, 0.5f, 0.3f);
    on->GlowSize = 2.0f;
    on->GlowSortingOrder = -4;
    on->SetupParticles(false);
    for (const auto& d : on->WaterDropsObjects) {
        SceneObject* g = d->gameObject()->FindChild("_glow");
        ASSERT_NE(g, nullptr);
        auto* sr = g->GetComponent<SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        EXPECT_EQ(sr->color, on->GlowColor);
        EXPECT_EQ(sr->sortingOrder, -4);
        // The one GlowSize is used on all three axes, relative to the drop.
        EXPECT_EQ(g->transform()->localScale(), Vector3(2, 2, 2));
        EXPECT_EQ(g->transform()->localPosition(), Vector3(0, 0, -1));
    }
}

TEST_F(EmitterPoolTest, RestoreReturnsEveryDropInUse) {
    // Twelve drops and ten frames leave two drops waiting, so a pour that was still running after
    // Restore would show in the five frames that follow.
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 12);
    e->DelayBetweenParticles = 0.0005f;
    e->SetupParticles(false);
    e->Spawn();
    Frames(10); // one drop a frame from frame 1 on
    ASSERT_EQ(ActiveCount(e), 10);
    ASSERT_EQ(e->DropsUsed, 10);
    e->WaterDropsObjects[0]->witinTarget = true;

    e->Restore();
    EXPECT_EQ(ActiveCount(e), 0);
    EXPECT_EQ(e->DropsUsed, 0);
    EXPECT_FALSE(e->IsSpawning());
    EXPECT_FALSE(e->WaterDropsObjects[0]->witinTarget);
    EXPECT_EQ(e->defaultCount(), 12);
    // The pour was stopped too: nothing more leaves.
    Frames(5);
    EXPECT_EQ(ActiveCount(e), 0);
}

TEST_F(EmitterPoolTest, StartRegistersTheStyleAndRunsTheRefresherWhenNotPouringByItself) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 3);
    e->SetupParticles(false);
    Frames(1);
    ASSERT_TRUE(SpawnersManager::instance);
    EXPECT_EQ(e->HashID, 0);
    EXPECT_EQ(e->TheIdentifier, e->GetHashCode());

    // Start runs on frame 1; the 0.25 s wait ends on frame 16 and the refresher starts at its end.
    e->FillColor = Color(1, 0, 0, 1);
    // This ends on frame 15, one short of the refresher. The colour was changed after the pool was
    // built, so the drops keep the old one until the refresher's first pass on frame 16.
    Frames(14);
    EXPECT_NE(e->WaterDropsObjects[0]->sprite()->color, e->FillColor);
    Frames(1);
    EXPECT_EQ(e->WaterDropsObjects[0]->sprite()->color, e->FillColor);
    // The refresher recolours the waiting drops without pouring any.
    EXPECT_EQ(ActiveCount(e), 0);
}

// SetupParticles is not called here: the emitter has built its five drops itself by frame 16, and
// the start event and the first drop both come on frame 17.
TEST_F(EmitterPoolTest, SimulateOnAwakePoursByItselfAfterAQuarterSecond) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 5);
    e->SimulateOnAwake = true;
    Record(e);
    Frames(16); // start on frame 1, the wait ends on frame 16, the pour starts at its end
    EXPECT_EQ(CountHeard("start"), 0);
    ASSERT_EQ(e->WaterDropsObjects.size(), 5u);
    Frames(1);
    EXPECT_EQ(CountHeard("start"), 1);
    EXPECT_EQ(ActiveCount(e), 1);
}

TEST_F(EmitterPoolTest, DestroyingTheEmitterRemovesItsPoolAndItsStyle) {
    Brimflow_Spawner* a = MakeEmitter({0, 0, 0}, 3, "A");
    Brimflow_Spawner* b = MakeEmitter({0, 0, 0}, 3, "B");
    a->SetupParticles(false);
    b->SetupParticles(false);
    Frames(1);
    ASSERT_EQ(SpawnersManager::instance->spawnersID.size(), 2u);
    Ref<SceneObject> pool = a->Parent();
    Ref<MetaballParticleClass> drop = a->WaterDropsObjects[0];
    // Read now, because the emitter is gone after the next frame.
    const int id = a->GetHashCode();
    Object::Destroy(a->gameObject());
    // Destroy, unlike DestroyImmediate, is given a frame to take effect before the Refs are
    // checked.
    Frames(1);
    EXPECT_FALSE(pool);
    EXPECT_FALSE(drop);
    ASSERT_EQ(SpawnersManager::instance->spawnersID.size(), 1u);
    // The entry that is left must be the other emitter's, so removing just any one entry would not
    // do.
    EXPECT_NE(SpawnersManager::instance->spawnersID[0], id);
}
