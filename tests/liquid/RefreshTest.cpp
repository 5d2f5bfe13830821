// The emitter's change detection, the per-frame refresher and the shape-fill check.
#include "LiquidTestSupport.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace liquid_test;

namespace {

class RefreshTest : public LiquidTest {
protected:
    // An emitter whose refresher runs (start-up done), with a material that shows every push: each push
    // rewrites "_toon", which the test sets to a sentinel in between.
    Brimflow_Spawner* RunningEmitter(int drops = 4) {
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, drops);
        e->WaterMaterial = material;
        e->SetupParticles(false);
        Frames(17);
        return e;
    }
    bool Pushed() {
        bool p = material->GetFloat("_toon", -7.0f) != -7.0f;
        material->SetFloat("_toon", -7.0f);
        return p;
    }
    int PushesOver(int frames) {
        Pushed();
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            n += Pushed();
        }
        return n;
    }
    // A trigger box at `at` with `n` small static circles inside it, on the default layer.
    BoxCollider2D* ShapeWith(int n, Vector2 at) {
        SceneObject* shape = SceneObject::Create("Shape");
        shape->transform()->setPosition(at);
        auto* box = shape->AddComponent<BoxCollider2D>();
        box->setSize({4, 4});
        box->setIsTrigger(true);
        AddPebbles(n, at, 0, 0);
        return box;
    }
    // `n` more circles on `layer`, in the grid slots from `firstSlot` on.
    void AddPebbles(int n, Vector2 at, int layer, int firstSlot) {
        for (int i = firstSlot; i < firstSlot + n; ++i) {
            SceneObject* c = SceneObject::Create("Pebble");
            c->setLayer(layer);
            c->transform()->setPosition({at.x - 1.5f + 0.3f * (i % 10), at.y - 1.5f + 0.3f * (i / 10)});
            c->AddComponent<CircleCollider2D>()->setRadius(0.05f);
        }
    }
    std::shared_ptr<Material> material = std::make_shared<Material>();
};

} // namespace

TEST_F(RefreshTest, AChangedStyleValueIsPushedOnceThenNothing) {
    Brimflow_Spawner* e = RunningEmitter();
    EXPECT_EQ(PushesOver(5), 0);
    e->LensMag = 2.0f;
    EXPECT_EQ(PushesOver(5), 1);
    EXPECT_FLOAT_EQ(material->GetFloatArray("_lens")[0], 2.0f);
    e->BrimflowType = Brimflow_Spawner::EnumTypes::Toon;
    EXPECT_EQ(PushesOver(3), 1);
    // A rebuilt pool pushes on the next refresh whatever changed.
    e->SetupParticles(false);
    EXPECT_EQ(PushesOver(3), 1);
}

TEST_F(RefreshTest, FillColourReachesOnlyTheDropsNotInUse) {
    Brimflow_Spawner* e = RunningEmitter(4);
    const Color before = e->FillColor;
    e->WaterDropsObjects[1]->LifeTime = -1.0f;
    e->WaterDropsObjects[1]->setActive(true);
    e->FillColor = Color(0.9f, 0.2f, 0.1f, 1);
    EXPECT_EQ(PushesOver(3), 1);
    EXPECT_EQ(e->WaterDropsObjects[0]->sprite()->color, e->FillColor);
    EXPECT_EQ(e->WaterDropsObjects[1]->sprite()->color, before);
    EXPECT_EQ(SpawnersManager::instance->FillColorByID[0], e->FillColor);
}

TEST_F(RefreshTest, PhysicsSettingsAreReappliedEveryFrame) {
    Brimflow_Spawner* e = RunningEmitter(2);
    e->LinearDrag = 0.7f;
    e->GravityScale = 0.3f;
    e->AutoMass = false;
    e->Mass = 2.5f;
    e->ColliderSize = 0.2f;
    e->SpeedLimiterY = {-4, 4};
    Frames(1);
    for (const auto& d : e->WaterDropsObjects) {
        EXPECT_FLOAT_EQ(d->body()->drag(), 0.7f);
        EXPECT_FLOAT_EQ(d->body()->gravityScale(), 0.3f);
        EXPECT_FALSE(d->body()->useAutoMass());
        EXPECT_FLOAT_EQ(d->body()->mass(), 2.5f);
        EXPECT_FLOAT_EQ(d->circle()->radius(), 0.2f);
        EXPECT_EQ(d->Velocity_Limiter_Y, Vector2(-4, 4));
    }
}

TEST_F(RefreshTest, ASortingChangeIsPassedOnOnce) {
    SceneObject* quad = SceneObject::Create("EffectQuad");
    quad->AddComponent<MeshFilter>();
    auto* mr = quad->AddComponent<MeshRenderer>();
    quad->AddComponent<ResizeQuadEffectController>()->sampleSize = 16;
    Brimflow_Spawner* e = RunningEmitter();
    e->Sorting = 5;
    Frames(1);
    EXPECT_EQ(mr->sortingOrder, 5);
    mr->sortingOrder = 99;
    Frames(3);
    EXPECT_EQ(mr->sortingOrder, 99);
}

TEST_F(RefreshTest, AShapeIsReportedOnceEnoughCollidersOverlapIt) {
    // Only colliders on layers that collide with the drops' layer count. The drops' layer here ignores
    // layer 9, and every shape also holds 30 pebbles on layer 9: a check that left the layer mask out
    // would count them and report the shape of 49 too.
    constexpr int kIgnoredLayer = 9;
    Physics2D::IgnoreLayerCollision(kDropLayer, kIgnoredLayer);
    struct Case {
        int colliders;
        bool filled;
    };
    for (Case c : {Case{49, false}, Case{50, true}}) {
        const Vector2 at{20.0f * c.colliders, 0};
        BoxCollider2D* shape = ShapeWith(c.colliders, at);
        AddPebbles(30, at, kIgnoredLayer, c.colliders);
        Brimflow_Spawner* e = MakeEmitter({0, 10, 0}, 100);
        e->ShapeFillAccuracy = 0.5f;
        e->ShapeFillCollider2DCount = 1;
        e->ShapeFillCollider2D = {shape};
        e->OnValidateShapeFill.AddPersistentListener([](SceneObject*, SceneObject*) {});
        Record(e);
        Frames(10);
        EXPECT_EQ(CountHeard("fill"), c.filled ? 1 : 0) << c.colliders;
        if (c.filled) {
            EXPECT_EQ(heard.back().first, e->gameObject());
            EXPECT_EQ(heard.back().second, shape->gameObject());
            EXPECT_TRUE(e->checkOnFillComplete());
            Frames(10);
            EXPECT_EQ(CountHeard("fill"), 1);
        }
        heard.clear();
    }
}

TEST_F(RefreshTest, SeveralShapesFilledInOneStepAreAllReportedInThatStep) {
    // Three watched shapes: the first and third hold enough colliders, the second not. Both full ones
    // are reported in the same physics step, in the order of the list; the check is then complete.
    BoxCollider2D* a = ShapeWith(50, {0, 0});
    BoxCollider2D* b = ShapeWith(10, {10, 0});
    BoxCollider2D* c = ShapeWith(60, {20, 0});
    Brimflow_Spawner* e = MakeEmitter({0, 10, 0}, 100);
    e->ShapeFillAccuracy = 0.5f;
    e->ShapeFillCollider2DCount = 3;
    e->ShapeFillCollider2D = {a, b, c};
    e->OnValidateShapeFill.AddPersistentListener([](SceneObject*, SceneObject*) {});
    Record(e);
    Frames(10);
    ASSERT_EQ(CountHeard("fill"), 2);
    EXPECT_EQ(heard[0].second, a->gameObject());
    EXPECT_EQ(heard[1].second, c->gameObject());
    EXPECT_EQ(heard[0].frame, heard[1].frame);
    EXPECT_TRUE(e->checkOnFillComplete());
    Frames(10);
    EXPECT_EQ(CountHeard("fill"), 2);
}

TEST_F(RefreshTest, AFillerEmitterNeedsItsDropsInUse) {
    BoxCollider2D* shape = ShapeWith(40, {0, 0});
    Brimflow_Spawner* e = MakeEmitter({0, 10, 0}, 100);
    e->BrimflowEmissionType = Brimflow_Spawner::EmissionType::FillerCollider;
    e->DropsUsed = 40;
    e->ShapeFillCollider2DCount = 1;
    e->ShapeFillCollider2D = {shape};
    e->OnValidateShapeFill.AddPersistentListener([](SceneObject*, SceneObject*) {});
    Record(e);
    Frames(5);
    EXPECT_EQ(CountHeard("fill"), 1);
}

TEST_F(RefreshTest, ListenersAddedInCodeDoNotStartTheCheck) {
    BoxCollider2D* shape = ShapeWith(10, {0, 0});
    Brimflow_Spawner* e = MakeEmitter({0, 10, 0}, 10);
    e->ShapeFillCollider2DCount = 1;
    e->ShapeFillCollider2D = {shape};
    Record(e);
    Frames(10);
    EXPECT_FALSE(e->checkOnFillRunning());
    EXPECT_EQ(CountHeard("fill"), 0);
    e->StartCheckingFillShape();
    Frames(3);
    EXPECT_EQ(CountHeard("fill"), 1);
}

TEST_F(RefreshTest, ReArmingResizesTheShapeListAndAllowsANewReport) {
    BoxCollider2D* shape = ShapeWith(10, {0, 0});
    Brimflow_Spawner* e = MakeEmitter({0, 10, 0}, 10);
    e->ShapeFillCollider2D = {shape}; // one entry, the wanted count stays 3
    e->SetupParticles(false);
    Record(e);
    e->StartCheckingFillShape();
    Frames(3);
    EXPECT_EQ(CountHeard("fill"), 1);
    Frames(12); // 0.2 s after the set-up
    ASSERT_EQ(e->ShapeFillCollider2D.size(), 3u);
    for (const auto& s : e->ShapeFillCollider2D)
        EXPECT_FALSE(s);
    EXPECT_FALSE(e->checkOnFillComplete());

    // Re-armed with the shape back in place: the first check ends at once, the next one reports.
    e->ShapeFillCollider2DCount = 1;
    e->ShapeFillCollider2D = {shape};
    e->OnValidateShapeFill.AddPersistentListener([](SceneObject*, SceneObject*) {});
    Frames(5);
    EXPECT_EQ(CountHeard("fill"), 2);
}
