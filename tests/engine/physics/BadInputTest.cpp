// Malformed shapes and non-finite values: a clear error line, a defined result, and a world that keeps
// stepping.
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/DataAsset.h"

namespace physics_test {
namespace {

// Feeds malformed geometry and non-finite numbers to colliders, bodies, queries and material
// assets, then checks both the logged error and the state left behind. The shape cases run from a
// table: a row's function puts a collider on an object that already has a body, the world steps,
// and the row says which message to expect and whether a shape remains. The other tests work on a
// ball and compare values before and after a refused call. Log checks count lines gathered so far
// in the test, so adding a failing call can upset a later exact count.
struct BadShape {
    const char* name;
    std::function<Collider2D*(SceneObject*)> make;
    const char* logged;
    bool hasShape; // whether a (fallback) shape exists afterwards
};

class BadShapeTest : public PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

// Errors are looked up only after three frames, so a row passes whether the message comes from the
// setter or from a later step.
TEST_P(BadShapeTest, LogsAndLeavesADefinedShape) {
    SceneObject* o = SceneObject::Create("thing");
    o->AddComponent<Rigidbody2D>();
    Collider2D* c = GetParam().make(o);
    Frames(3);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, GetParam().logged)) << GetParam().name;
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "on 'thing'")) << "the line names the object";
    // Compares presence only, so a fallback may be built from more than one shape without failing
    // the row.
    EXPECT_EQ(c->shapeCount() > 0, GetParam().hasShape) << GetParam().name;
    Frames(3); // and the world goes on
    // NaN survives later arithmetic, so one that leaked into the body's mass or motion would still
    // show in its position here.
    EXPECT_TRUE(std::isfinite(Pos(o).y));
}

// The component is added before its points are set, so the bad points arrive as a change to an
// existing collider.
Collider2D* Polygon(SceneObject* o, std::vector<Vector2> pts) {
    auto* p = o->AddComponent<PolygonCollider2D>();
    p->setPoints(std::move(pts));
    return p;
}

// Row names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores. Finite but unusable sizes and point lists leave no shape; the NaN rows and the
// self-crossing polygon expect one to remain.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapeTest,
    ::testing::Values(BadShape{"polygon_two_points",
                               [](SceneObject* o) {
                                   return Polygon(o, {{0, 0}, {1, 0}});
                               },
                               "at least 3 points", false},
                      BadShape{"polygon_no_points", [](SceneObject* o) { return Polygon(o, {}); },
                               "at least 3 points", false},
                      BadShape{"polygon_collinear",
                               [](SceneObject* o) {
                                   // Four points pass the count check, but all lie on y = x, so
                                   // the area comes to zero.
                                   return Polygon(o, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
                               },
                               "enclose no area", false},
                      BadShape{"polygon_repeated_point",
                               [](SceneObject* o) {
                                   // Three entries satisfy the minimum count, yet they are one
                                   // place repeated; counting alone would let this through.
                                   return Polygon(o, {{1, 1}, {1, 1}, {1, 1}});
                               },
                               "enclose no area", false},
                      BadShape{"polygon_self_intersecting",
                               [](SceneObject* o) {
                                   // The edges (0,0)-(1,1) and (1,0)-(0,1) meet at (0.5, 0.5). The
                                   // two lobes have opposite winding and their signed areas cancel
                                   // to zero, so a plain signed-area check would give the "enclose
                                   // no area" message instead of the one expected here.
                                   return Polygon(o, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
                               },
                               "crosses itself", true},
                      BadShape{"polygon_nan_point",
                               [](SceneObject* o) {
                                   return Polygon(o, {{0, 0}, {NAN, 1}, {1, 0}});
                               },
                               "non-finite point", true},
                      BadShape{"circle_zero_radius",
                               [](SceneObject* o) {
                                   auto* c = o->AddComponent<CircleCollider2D>();
                                   // Zero is the boundary value: the radius must be strictly
                                   // positive.
                                   c->setRadius(0.0f);
                                   return c;
                               },
                               "radius must be above zero", false},
                      BadShape{"circle_negative_radius",
                               [](SceneObject* o) {
                                   auto* c = o->AddComponent<CircleCollider2D>();
                                   c->setRadius(-1.0f);
                                   return c;
                               },
                               "radius must be above zero", false},
                      BadShape{"circle_nan_radius",
                               [](SceneObject* o) {
                                   auto* c = o->AddComponent<CircleCollider2D>();
                                   // NaN makes an ordered comparison such as r <= 0 false, so a
                                   // sign check alone would miss it. This row therefore expects
                                   // its own message, and a shape that remains.
                                   c->setRadius(NAN);
                                   return c;
                               },
                               "radius must be finite", true},
                      BadShape{"box_flat",
                               [](SceneObject* o) {
                                   auto* c = o->AddComponent<BoxCollider2D>();
                                   // One zero side is enough to refuse the box, even though the
                                   // other is valid.
                                   c->setSize({0, 1});
                                   return c;
                               },
                               "both sides must be above zero", false},
                      BadShape{"edge_one_point",
                               [](SceneObject* o) {
                                   auto* c = o->AddComponent<EdgeCollider2D>();
                                   c->setPoints({{0, 0}});
                                   return c;
                               },
                               "at least 2 points", false}),
    [](const ::testing::TestParamInfo<BadShape>& info) { return std::string(info.param.name); });

class BadValueTest : public PhysicsTest {};

TEST_F(BadValueTest, NonFiniteValuesAreRefusedAndLogged) {
    Physics2D::setGravity({0, 0});
    SceneObject* o = Ball("drop", {1, 2}, 0.1f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setVelocity({0.5f, 0});
    Frames(1);
    // The reference is what the body holds after a step, not the 0.5 passed in, so the later
    // equality can be exact.
    Vector2 v = rb->velocity();
    rb->setVelocity({NAN, 0});
    rb->setPosition({INFINITY, 0});
    rb->AddForce({0, NAN});
    rb->AddTorque(NAN);
    rb->setAngularVelocity(NAN);
    rb->setGravityScale(NAN);
    rb->MovePosition({NAN, NAN});
    // One line for each of the seven calls above. The exact count fails both on a silent refusal
    // and on a call that logs twice.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "rejected a non-finite"), 7u);
    EXPECT_EQ(rb->velocity(), v);
    Physics2D::setGravity({NAN, 1});
    // The vector is refused as a whole: the finite y of 1 is not taken over either.
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, 0}));
    // Forces and MovePosition act during a step, so a NaN that had been stored would only reach
    // the position now.
    Frames(1);
    EXPECT_TRUE(std::isfinite(Pos(o).x));

    // A transform moved to NaN leaves the body where it was (one line, not one per step).
    o->transform()->setPosition({NAN, 0, 0});
    Frames(5);
    EXPECT_EQ(Debug::Count(LogLevel::Error, "its transform is not finite"), 1u);
    EXPECT_TRUE(std::isfinite(rb->position().x));
    o->transform()->setPosition({3, 3, 0});
    Frames(1);
    // The kept velocity still acts after the teleport: 3 + 0.5 * 0.02 = 3.01.
    EXPECT_NEAR(rb->position().x, 3.01f, 1e-5f);
}

TEST_F(BadValueTest, QueriesWithBadArgumentsFindNothing) {
    // The ball sits where the queries below look, so a result of 0 comes from the bad argument and
    // not from an empty world.
    Ball("drop", {0, 0}, 0.1f);
    Frames(1);
    Collider2D* buf[4] = {};
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({NAN, 0}, 1, buf), 0);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, -1, buf), 0);
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0, INFINITY}, buf), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {-1, 1}, 0, ContactFilter2D::NoFilter(), buf), 0);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, NAN, ContactFilter2D::NoFilter(), buf), 0);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {NAN, 1}));
    EXPECT_EQ(Physics2D::OverlapCollider(nullptr, ContactFilter2D::NoFilter(), buf), 0);
    // Seven bad queries, at least one line each; the prefix is broad, so extra lines are allowed.
    EXPECT_GE(Debug::Count(LogLevel::Error, "Physics2D."), 7u);
    // Only the first layer is out of range, which is enough to be reported.
    Physics2D::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "layers run from 0 to 31"));
}

TEST_F(BadValueTest, MaterialsLoadFromAssetsAndRefuseBadValues) {
    PhysicsMaterial2D::RegisterAssetType();
    PhysicsMaterial2D::RegisterAssetType(); // twice is harmless
    Assets::LoadText(R"([{"type": "PhysicsMaterial2D", "name": "Liquid", "friction": 0, "bounciness": 0.1},
                         {"type": "PhysicsMaterial2D", "name": "Broken", "friction": -2}])",
                     "materials.json");
    auto* liquid = Assets::Get<PhysicsMaterial2D>("Liquid");
    ASSERT_NE(liquid, nullptr);
    EXPECT_EQ(liquid->friction(), 0.0f);
    EXPECT_FLOAT_EQ(liquid->bounciness(), 0.1f);
    auto* broken = Assets::Get<PhysicsMaterial2D>("Broken");
    // One bad field does not drop the asset: it loads, with the default in place of the refused
    // friction.
    ASSERT_NE(broken, nullptr);
    EXPECT_FLOAT_EQ(broken->friction(), PhysicsMaterial2D::kDefaultFriction);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "materials.json"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "friction"));
    // A collider picks up changes of a material it uses.
    SceneObject* o = Ball("drop", {0, 0}, 0.1f);
    o->GetComponent<Collider2D>()->setSharedMaterial(liquid);
    Frames(1);
    liquid->setFriction(0.3f);
    // The material is not assigned again after the change, so the collider must follow it by
    // itself.
    EXPECT_FLOAT_EQ(o->GetComponent<Collider2D>()->friction(), 0.3f);
    liquid->setBounciness(NAN);
    EXPECT_FLOAT_EQ(liquid->bounciness(), 0.1f);
}

} // namespace
} // namespace physics_test
