// The collider filler's grid (box, circle, polygon, masked), its counts and warnings, filling an
// emitter's pool, and the collider trigger's filled / not-filled events.
#include <cmath>
#include <optional>

#include "LiquidTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "liquid/ColliderFiller.h"
#include "liquid/ColliderTrigger.h"

using namespace liquid_test;
using Brimflow::ColliderFiller;
using Brimflow::Extentions::ColliderTrigger;

namespace {

class ColliderFillerTest : public LiquidTest {
protected:
    // A box collider of `size` at `pos` and a filler of `radius` for it, with no emitter.
    ColliderFiller* BoxFiller(Vector2 size, float radius, Vector3 pos = {0, 0, 0}) {
        SceneObject* o = SceneObject::Create("Shape");
        o->transform()->setPosition(pos);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->setSize(size);
        auto* f = o->AddComponent<ColliderFiller>();
        f->collider = box;
        f->radius = radius;
        return f;
    }
    static bool Near(Vector3 a, Vector3 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
    }
};

TEST_F(ColliderFillerTest, BoxGridRowByRowFromTheBottomLeft) {
    ColliderFiller* f = BoxFiller({4, 2}, 0.5f);
    f->Refresh();
    ASSERT_TRUE(f->PointsInside());
    const std::vector<Vector3> want = {{-1.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0},
                                       {1.5f, -0.5f, 0},  {-1.5f, 0.5f, 0},  {-0.5f, 0.5f, 0},
                                       {0.5f, 0.5f, 0},   {1.5f, 0.5f, 0}};
    ASSERT_EQ(f->InsidePointsCount(), 8);
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(Near((*f->PointsInside())[i], want[i])) << i;
    EXPECT_EQ(f->OutsidePointsCount(), 0);

    // Cells that would cross the right or top edge are not laid.
    f->radius = 0.45f;
    f->Refresh();
    ASSERT_EQ(f->InsidePointsCount(), 8);
    EXPECT_TRUE(Near((*f->PointsInside())[0], {-1.55f, -0.55f, 0}));
    EXPECT_TRUE(Near((*f->PointsInside())[7], {1.15f, 0.35f, 0}));

    // Masked keeps the points outside the outline: none here.
    f->radius = 0.5f;
    f->Masked = true;
    f->Refresh();
    EXPECT_EQ(f->InsidePointsCount(), 0);
    EXPECT_EQ(f->OutsidePointsCount(), 8);
}

TEST_F(ColliderFillerTest, CircleStandsAsARegularPolygon) {
    SceneObject* o = SceneObject::Create("Round");
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->setRadius(1.0f);
    auto* f = o->AddComponent<ColliderFiller>();
    f->collider = circle;
    f->radius = 0.05f;

    const std::vector<Vector2> outline = ColliderFiller::GetCirclePoints(circle, 10);
    ASSERT_EQ(outline.size(), 10u);
    EXPECT_NEAR(outline[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(outline[0].y, 0.0f, 1e-6f);
    EXPECT_NEAR(outline[1].x, std::cos(0.6283185f), 1e-5f);

    f->Refresh();
    ASSERT_GT(f->InsidePointsCount(), 0);
    for (const Vector3& p : *f->PointsInside())
        EXPECT_TRUE(ColliderFiller::IsPointInPolygon({p.x, p.y}, outline, false));
    // Some rejected points lie inside the circle but outside the 10-gon.
    int between = 0;
    for (const Vector3& p : *f->PointsOutside())
        between += std::sqrt(p.x * p.x + p.y * p.y) < 0.99f;
    EXPECT_GT(between, 0);
    EXPECT_EQ(f->InsidePointsCount() + f->OutsidePointsCount(), 400); // 2 x 2 at 0.1 spacing

    // Fewer detail points: a coarser outline keeps fewer points.
    const int ten = f->InsidePointsCount();
    f->circleDetailPoints = 4;
    f->Refresh();
    EXPECT_LT(f->InsidePointsCount(), ten);
}

TEST_F(ColliderFillerTest, PolygonOutlineAndTheEvenOddTest) {
    SceneObject* o = SceneObject::Create("Wedge");
    o->transform()->setPosition({10, 0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->setPoints({{-2, -1}, {2, -1}, {-2, 1}}); // a right triangle, long side on the diagonal
    auto* f = o->AddComponent<ColliderFiller>();
    f->collider = poly;
    f->radius = 0.5f;
    f->Refresh();
    // A grid of 4 x 2 over its bounds; the points kept lie on the right angle's side of the long side.
    EXPECT_EQ(f->InsidePointsCount() + f->OutsidePointsCount(), 8);
    for (const Vector3& p : *f->PointsInside()) {
        const float lx = p.x - 10.0f, ly = p.y;
        EXPECT_LT(lx + 2.0f * ly, 0.0f + 1e-4f) << lx << "," << ly; // inside the triangle: x + 2y < 0
    }
    EXPECT_EQ(f->InsidePointsCount(), 4);

    const std::vector<Vector2> none;
    EXPECT_TRUE(ColliderFiller::IsPointInPolygon({0, 0}, none, true));
    EXPECT_FALSE(ColliderFiller::IsPointInPolygon({0, 0}, none, false));
    const std::vector<Vector2> square = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    EXPECT_TRUE(ColliderFiller::IsPointInPolygon({0.5f, 0.5f}, square, false));
    EXPECT_FALSE(ColliderFiller::IsPointInPolygon({1.5f, 0.5f}, square, false));
    EXPECT_TRUE(ColliderFiller::IsPointInPolygon({1.5f, 0.5f}, square, true));
}

TEST_F(ColliderFillerTest, MorePointsThanDropsPlacesWhatThePoolHoldsAndWarns) {
    for (auto type :
         {Brimflow_Spawner::EmissionType::FillerCollider, Brimflow_Spawner::EmissionType::ParticleSystem}) {
        SCOPED_TRACE(static_cast<int>(type));
        Debug::ClearRecent();
        Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 40);
        e->BrimflowEmissionType = type;
        e->size = 0.5f;
        e->ColliderSize = 1.0f; // drop radius 0.5
        ColliderFiller* f = BoxFiller({10, 5}, 99.0f, {20, 0, 0});
        f->brimflow_Spawner = e;
        EXPECT_FLOAT_EQ(f->Radius(), 0.5f);
        f->Refresh();
        EXPECT_EQ(f->InsidePointsCount(), 50);
        EXPECT_EQ(e->DropsUsed, 50);
        f->Fill();
        EXPECT_EQ(ActiveCount(e), 40);
        EXPECT_EQ(Debug::Count(LogLevel::Warning,
                               "Points in the shape exceed the number of drops. You should "
                               "increment to 50 drops in the spawner"),
                  1u);
        EXPECT_EQ(e->DropsUsed, type == Brimflow_Spawner::EmissionType::FillerCollider ? 50 : 0);
        // Drop i sits on point i.
        EXPECT_TRUE(Near(e->WaterDropsObjects[0]->transform()->position(), (*f->PointsInside())[0]));
        EXPECT_TRUE(Near(e->WaterDropsObjects[39]->transform()->position(), (*f->PointsInside())[39]));

        // Filling again leaves one set of placed drops (a fresh pool).
        f->Fill();
        EXPECT_EQ(ActiveCount(e), 40);
        EXPECT_EQ(static_cast<int>(e->WaterDropsObjects.size()), 40);

        f->Clear();
        EXPECT_EQ(ActiveCount(e), 0);
        EXPECT_TRUE(Near(e->WaterDropsObjects[5]->transform()->position(), (*f->PointsInside())[5]));
        Object::DestroyImmediate(e->gameObject());
        Object::DestroyImmediate(f->gameObject());
    }
}

TEST_F(ColliderFillerTest, FirstFrameReplacedColliderAndTheEmittersStartUpFill) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 20);
    e->BrimflowEmissionType = Brimflow_Spawner::EmissionType::FillerCollider;
    e->ColliderSize = 1.0f;
    e->size = 0.5f;
    auto* box = e->gameObject()->AddComponent<BoxCollider2D>();
    box->setSize({4, 2});
    box->setIsTrigger(true);
    auto* f = e->gameObject()->AddComponent<ColliderFiller>();
    f->brimflow_Spawner = e;
    f->collider = box;

    Frames(1);
    EXPECT_EQ(f->InsidePointsCount(), 8);
    EXPECT_EQ(ActiveCount(e), 8);
    const auto firstPool = e->WaterDropsObjects[0].get();

    // The emitter's start-up fills again after 0.25 s: a fresh pool, the same placement.
    Frames(20);
    EXPECT_NE(e->WaterDropsObjects[0].get(), firstPool);
    EXPECT_EQ(ActiveCount(e), 8);
    EXPECT_EQ(e->DropsUsed, 8);

    // Drops placed by a filler never age out.
    Frames(6 * 60);
    EXPECT_EQ(ActiveCount(e), 8);

    // Resizing does not recompute; replacing the collider does.
    box->setSize({2, 2});
    Frames(1);
    EXPECT_EQ(f->InsidePointsCount(), 8);
    SceneObject* other = SceneObject::Create("Other");
    auto* small = other->AddComponent<BoxCollider2D>();
    small->setSize({2, 1});
    f->collider = small;
    Frames(1);
    EXPECT_EQ(f->InsidePointsCount(), 2);
    EXPECT_EQ(ActiveCount(e), 2);
}

TEST_F(ColliderFillerTest, MissingPiecesAndShapesWithNothingToFill) {
    // No emitter: points with `radius`, a logged error on Fill.
    ColliderFiller* f = BoxFiller({2, 2}, 0.5f);
    f->Refresh();
    EXPECT_EQ(f->InsidePointsCount(), 4);
    Debug::ClearRecent();
    f->Fill();
    f->Clear();
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Brimflow Spawner is NULL!"), 2u);

    // No collider: Refresh does nothing; the classifier refuses it by name.
    f->collider = nullptr;
    f->Refresh();
    EXPECT_EQ(f->InsidePointsCount(), 4);
    std::optional<std::vector<Vector3>> in = std::vector<Vector3>{}, out = std::vector<Vector3>{};
    f->GetPointsInCollider(nullptr, 0.5f, in, out, 0.0f, false);
    EXPECT_FALSE(in.has_value());
    EXPECT_FALSE(out.has_value());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Collider is NULL!"));

    // Zero area: logged, no points.
    Debug::ClearRecent();
    ColliderFiller* flat = BoxFiller({3, 0}, 0.5f, {5, 0, 0});
    flat->Refresh();
    EXPECT_EQ(flat->InsidePointsCount(), 0);
    EXPECT_EQ(flat->OutsidePointsCount(), 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "has no area"));

    // A grid too large to lay: logged, no points, no stall.
    Debug::ClearRecent();
    ColliderFiller* huge = BoxFiller({100000, 100000}, 0.01f, {9, 0, 0});
    huge->Refresh();
    EXPECT_EQ(huge->InsidePointsCount(), 0);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "is too large"));

    // A radius of zero: no points.
    ColliderFiller* zero = BoxFiller({2, 2}, 0.0f, {12, 0, 0});
    zero->Refresh();
    EXPECT_EQ(zero->InsidePointsCount(), 0);

    // Another kind of collider: no point lands on either side.
    SceneObject* o = SceneObject::Create("Line");
    auto* edge = o->AddComponent<EdgeCollider2D>();
    edge->setPoints({{-2, -2}, {2, 2}});
    auto* fe = o->AddComponent<ColliderFiller>();
    fe->collider = edge;
    fe->radius = 0.5f;
    fe->Refresh();
    EXPECT_TRUE(fe->PointsInside().has_value());
    EXPECT_EQ(fe->InsidePointsCount(), 0);
    EXPECT_EQ(fe->OutsidePointsCount(), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Collider trigger

class ColliderTriggerTest : public ColliderFillerTest {
protected:
    void SetUp() override {
        trigger = SceneObject::Create("Area")->AddComponent<ColliderTrigger>();
        trigger->onTrue.AddListener([this] { events.push_back(true); });
        trigger->onFalse.AddListener([this] { events.push_back(false); });
    }
    // The engine outlives this fixture's members and its drops leave the area as it shuts down.
    void TearDown() override {
        trigger->onTrue.RemoveAllListeners();
        trigger->onFalse.RemoveAllListeners();
    }
    Collider2D* Drop(const std::string& tag = "Metaball_liquid") {
        SceneObject* o = SceneObject::Create("D");
        o->setTag(tag);
        return o->AddComponent<CircleCollider2D>();
    }
    ColliderTrigger* trigger = nullptr;
    std::vector<bool> events;
};

TEST_F(ColliderTriggerTest, FilledOnceAsManyDropsAsFillerPointsAreInside) {
    ColliderFiller* f = BoxFiller({6, 2}, 1.0f, {0, 5, 0});
    f->Refresh();
    ASSERT_EQ(f->InsidePointsCount(), 3);
    trigger->colliderFiller = f;
    trigger->check = true;
    Frames(1);
    EXPECT_EQ(events, (std::vector<bool>{false})); // once at start

    Collider2D* a = Drop();
    Collider2D* b = Drop();
    Collider2D* c = Drop();
    trigger->OnTriggerEnter2D(a);
    trigger->OnTriggerEnter2D(b);
    trigger->OnTriggerEnter2D(a);           // already counted: nothing
    trigger->OnTriggerEnter2D(Drop("Ice")); // another tag: nothing
    trigger->OnTriggerEnter2D(c);
    EXPECT_EQ(events, (std::vector<bool>{false, false, false, true}));
    trigger->OnTriggerExit2D(b);
    trigger->OnTriggerExit2D(b); // no longer counted: nothing
    EXPECT_EQ(events, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(trigger->inArea()->size(), 2u);

    trigger->Apply(true);
    EXPECT_EQ(events.back(), true);
}

TEST_F(ColliderTriggerTest, WithoutPointsEveryEntryFillsAndWithCheckOffNothingCounts) {
    ColliderFiller* f = BoxFiller({6, 2}, 1.0f);
    f->collider = nullptr; // nothing to refresh from: no points
    trigger->colliderFiller = f;
    trigger->check = true;
    Frames(1);
    trigger->OnTriggerEnter2D(Drop());
    trigger->OnTriggerEnter2D(Drop());
    EXPECT_EQ(events, (std::vector<bool>{false, true, true}));

    trigger->check = false;
    events.clear();
    trigger->OnTriggerEnter2D(Drop());
    trigger->OnTriggerExit2D(Drop());
    EXPECT_TRUE(events.empty());

    // No filler: never filled.
    trigger->check = true;
    trigger->colliderFiller = nullptr;
    EXPECT_FALSE(trigger->CheckFilled());
}

TEST_F(ColliderTriggerTest, RealDropsPlacedInsideTheAreaFillIt) {
    Brimflow_Spawner* e = MakeEmitter({0, 0, 0}, 10);
    e->BrimflowEmissionType = Brimflow_Spawner::EmissionType::FillerCollider;
    e->size = 1.0f;
    e->ColliderSize = 0.5f; // radius 0.5, as the drop template's circle scaled by 1
    ColliderFiller* f = BoxFiller({2, 2}, 0.0f, {0, -3, 0});
    f->brimflow_Spawner = e;
    auto* area = trigger->gameObject()->AddComponent<BoxCollider2D>();
    area->setIsTrigger(true);
    area->setSize({3, 3});
    trigger->transform()->setPosition({0, -3, 0});
    trigger->colliderFiller = f;
    trigger->check = true;
    Frames(3);
    ASSERT_EQ(f->InsidePointsCount(), 4);
    ASSERT_EQ(ActiveCount(e), 4);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), false);
    EXPECT_EQ(events.back(), true);
    EXPECT_EQ(trigger->inArea()->size(), 4u);
}

} // namespace
