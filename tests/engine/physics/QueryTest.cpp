// Overlap queries into caller-owned buffers, point and ray queries, and the layer collision matrix.
#include <array>

#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

// Layer numbers are bit positions: a query mask selects this layer with 1 << 8, not with 8 itself.
constexpr int kDrops = 8; // the liquid's layer in these tests
constexpr int kToppings = 9;

class QueryTest : public PhysicsTest {
protected:
    // Without gravity the balls stay where a test places them while Frames runs, so expected
    // counts can be worked out from the starting positions. A test that needs falling bodies turns
    // gravity on itself.
    void SetUp() override { Physics2D::setGravity({0, 0}); }
    // Hands the object back so that creating it and choosing its layer fit in one expression.
    SceneObject* OnLayer(SceneObject* o, int layer) {
        o->setLayer(layer);
        return o;
    }
};

// One query: how many slots of the buffer are offered, which layers are asked for, and the count
// that must come back.
struct CircleCase {
    int buffer;
    int mask;
    int expected;
};

class OverlapCircleTest : public QueryTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(OverlapCircleTest, FillsAtMostTheBufferWithMatchingLayers) {
    // Five drops and two toppings around the origin, one drop far away.
    for (int i = 0; i < 5; ++i)
        OnLayer(Ball("drop" + std::to_string(i), {0.1f * static_cast<float>(i), 0}, 0.05f), kDrops);
    // Both toppings are 0.3 from the origin and the near drops reach out to x = 0.4, so all seven
    // touch the query circle of radius 0.5.
    OnLayer(Ball("fruit", {0, 0.3f}, 0.1f), kToppings);
    OnLayer(Ball("ice", {0, -0.3f}, 0.1f), kToppings);
    OnLayer(Ball("far", {5, 5}, 0.05f), kDrops);
    Frames(1);
    // Starts out all null and is larger than the largest buffer offered, so the slot just past the
    // offered part can be read and must still be null.
    std::array<Collider2D*, 16> buf{};
    int n = Physics2D::OverlapCircleNonAlloc({0, 0}, 0.5f, std::span(buf.data(), GetParam().buffer),
                                             GetParam().mask);
    EXPECT_EQ(n, GetParam().expected);
    for (int i = 0; i < n; ++i)
        EXPECT_NE(buf[static_cast<std::size_t>(i)]->gameObject()->name(), "far");
    // The index is the first slot outside the span: slot 4 for a buffer of 4, slot 0 for an empty
    // one.
    EXPECT_EQ(buf[static_cast<std::size_t>(GetParam().buffer)], nullptr); // nothing written past the end
}

// With four slots and five matching drops the count stops at 4: the return value is what was
// stored, not what was found. Both layers together give 5 + 2 = 7, and layer 3, which nothing
// uses, gives 0.
INSTANTIATE_TEST_SUITE_P(Buffers, OverlapCircleTest,
                         ::testing::Values(CircleCase{0, Physics2D::AllLayers, 0},
                                           CircleCase{4, 1 << kDrops, 4}, CircleCase{8, 1 << kDrops, 5},
                                           CircleCase{8, 1 << kToppings, 2},
                                           CircleCase{8, (1 << kDrops) | (1 << kToppings), 7},
                                           CircleCase{8, 1 << 3, 0}),
                         [](const ::testing::TestParamInfo<CircleCase>& info) {
                             // Printing the mask as unsigned keeps a minus sign out of the test
                             // name when the top bit is set.
                             return "buffer" + std::to_string(info.param.buffer) + "_mask" +
                                    std::to_string(static_cast<unsigned>(info.param.mask));
                         });

// The global switch is on at first, so a plain query finds the sensor; turning it off hides the
// sensor. A filter with useTriggers set finds it even then, so the filter's own choice wins over
// the global one.
TEST_F(QueryTest, OverlapCircleSeesTriggersOnlyWhenAsked) {
    Wall("sensor", {0, 0}, {1, 1}, true);
    Frames(1);
    Collider2D* buf[2] = {};
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.1f, buf), 1);
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.1f, buf), 0);
    ContactFilter2D withTriggers;
    withTriggers.useTriggers = true;
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, withTriggers, buf), 1);
}

TEST_F(QueryTest, OverlapBoxFindsWhatItsTurnedBoxCoversWithTheFilter) {
    // A row of drops along x; a box 0.2 high and 1 long finds the ones it covers, turned or not.
    for (int i = 0; i < 5; ++i)
        OnLayer(Ball("drop" + std::to_string(i), {0.3f * static_cast<float>(i), 0}, 0.05f), kDrops);
    // Too high for the flat box, which reaches y = 0.1, but within the upright one, which covers y
    // from -0.2 to 0.8.
    OnLayer(Ball("above", {0.3f, 0.45f}, 0.05f), kDrops);
    OnLayer(Ball("fruit", {0.6f, 0.0f}, 0.05f), kToppings);
    Wall("sensor", {0.9f, 0.0f}, {0.1f, 0.1f}, true);
    Frames(1);
    std::array<Collider2D*, 16> buf{};
    // Selects by layer alone: the fruit in the row is left out although the box covers it, and the
    // sensor is left out as well.
    const ContactFilter2D drops = ContactFilter2D().SetLayerMask(1 << kDrops);
    // Lying along the row from x -0.1 to 0.9: four drops (the fifth at 1.2 is out).
    EXPECT_EQ(Physics2D::OverlapBox({0.4f, 0}, {1.0f, 0.2f}, 0, drops, buf), 4);
    // Turned upright about x 0.3: the drop there and the one above it.
    EXPECT_EQ(Physics2D::OverlapBox({0.3f, 0.3f}, {1.0f, 0.2f}, 90, drops, buf), 2);
    // Every layer, with and without triggers.
    EXPECT_EQ(Physics2D::OverlapBox({0.6f, 0}, {1.0f, 0.2f}, 0, ContactFilter2D::NoFilter(), buf), 5);
    EXPECT_EQ(Physics2D::OverlapBox({0.6f, 0}, {1.0f, 0.2f}, 0, ContactFilter2D(), buf), 4);
    // The box spans x from 0.1 to 1.1 and covers three drops, at 0.3, 0.6 and 0.9. The same box
    // without a layer mask adds the fruit and the sensor to make 5; a default filter drops the
    // sensor and gives 4. Here the two-slot span cuts three drops to 2.
    EXPECT_EQ(Physics2D::OverlapBox({0.6f, 0}, {1.0f, 0.2f}, 0, drops, std::span(buf.data(), 2)), 2);
}

// The area being checked is itself a trigger collider covering -1 to 1 on both axes, and it must
// stay out of its own results whatever the filter says.
TEST_F(QueryTest, OverlapColliderAppliesTriggerAndLayerFilters) {
    SceneObject* shape = Wall("shape", {0, 0}, {2, 2}, true); // the area being checked
    for (int i = 0; i < 3; ++i)
        OnLayer(Ball("drop", {-0.5f + 0.5f * static_cast<float>(i), 0}, 0.1f), kDrops);
    OnLayer(Wall("sensor", {0, 0.8f}, {0.2f, 0.2f}, true), kDrops);
    Wall("glass", {0, -0.9f}, {2, 0.2f});           // layer 0
    OnLayer(Ball("outside", {3, 0}, 0.1f), kDrops); // not overlapping
    Frames(1);
    auto* c = shape->GetComponent<Collider2D>();
    std::array<Collider2D*, 8> buf{};

    ContactFilter2D f;
    f.useTriggers = true;
    f.SetLayerMask(1 << kDrops);
    // Three drops plus the sensor, which shares their layer. Clearing useTriggers then takes the
    // sensor away and leaves 3.
    EXPECT_EQ(c->OverlapCollider(f, buf), 4);
    f.useTriggers = false;
    EXPECT_EQ(Physics2D::OverlapCollider(c, f, buf), 3);
    EXPECT_EQ(Physics2D::OverlapCollider(c, ContactFilter2D::NoFilter(), buf), 5); // the glass too
    EXPECT_EQ(Physics2D::OverlapCollider(c, ContactFilter2D::NoFilter(), std::span(buf.data(), 2)), 2);
    // An empty span is a valid argument and gives 0, though five colliders overlap.
    EXPECT_EQ(Physics2D::OverlapCollider(c, ContactFilter2D::NoFilter(), std::span<Collider2D*>()), 0);
    for (Collider2D* hit : buf)
        EXPECT_NE(hit, c); // never itself
}

TEST_F(QueryTest, LayerCollisionMaskFiltersLikeTheMatrix) {
    Physics2D::IgnoreLayerCollision(kDrops, kToppings);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kToppings, kDrops)); // symmetric
    // Bit n of a layer's mask is set when that layer collides with layer n. Ignoring one pair
    // clears a single bit in each of the two masks and leaves the others, such as drops against
    // drops, as they were.
    int mask = Physics2D::GetLayerCollisionMask(kDrops);
    EXPECT_EQ(mask & (1 << kToppings), 0);
    EXPECT_NE(mask & (1 << kDrops), 0);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(kToppings) & (1 << kDrops), 0);

    // Bodies on ignored layers pass through each other; others still meet.
    Physics2D::setGravity({0, -9.81f});
    // The floor's top lies at y = 0 and its underside at y = -1. The fruit shares its layer and
    // comes to rest at its own radius, 0.1, while the drop must end up below the underside.
    OnLayer(Wall("floor", {0, -0.5f}, {10, 1}), kToppings);
    SceneObject* drop = OnLayer(Ball("drop", {0, 0.5f}, 0.1f), kDrops);
    SceneObject* fruit = OnLayer(Ball("fruit", {2, 0.5f}, 0.1f), kToppings);
    Frames(60);
    EXPECT_LT(Pos(drop).y, -1.0f);
    EXPECT_NEAR(Pos(fruit).y, 0.1f, 0.01f);

    Physics2D::IgnoreLayerCollision(kDrops, kToppings, false);
    EXPECT_NE(Physics2D::GetLayerCollisionMask(kDrops) & (1 << kToppings), 0);
    // Replaces the whole mask instead of adding to it: drops now collide with drops only, and the
    // change shows from the toppings' side too.
    Physics2D::SetLayerCollisionMask(kDrops, 1 << kDrops);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kToppings, kDrops));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kDrops, kDrops));
}

TEST_F(QueryTest, ZeroLengthRayIsAPointQuery) {
    SceneObject* fruit = OnLayer(Ball("fruit", {1, 1}, 0.3f, RigidbodyType2D::Kinematic), kToppings);
    OnLayer(Wall("glass", {1, 1}, {2, 2}), 0); // under it, on another layer
    Frames(1);
    int mask = 1 << kToppings;
    // With a zero direction the length of 1 has no effect: the ray tests its origin only. That
    // point is about 0.14 from the fruit's centre, inside its radius of 0.3, so the hit is at
    // distance 0.
    RaycastHit2D hit = Physics2D::Raycast({1.1f, 1.1f}, {0, 0}, 1.0f, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), fruit);
    EXPECT_EQ(hit.rigidbody, fruit->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hit.distance, 0.0f);
    // About 0.71 from the fruit's centre and so outside it. The glass does cover this point, but
    // the mask leaves its layer out.
    EXPECT_FALSE(Physics2D::Raycast({1.5f, 1.5f}, {0, 0}, 1.0f, mask));
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}, Physics2D::AllLayers)->gameObject()->name(), "glass");
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 1.1f}, mask), fruit->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({9, 9}), nullptr);
    Collider2D* two[2] = {};
    // The fruit and the glass both cover the point, and without a mask both are stored.
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({1.1f, 1.1f}, two), 2);
    EXPECT_TRUE(fruit->GetComponent<Collider2D>()->OverlapPoint({1.2f, 1.0f}));
    EXPECT_FALSE(fruit->GetComponent<Collider2D>()->OverlapPoint({1.4f, 1.0f}));
}

TEST_F(QueryTest, RayReportsTheNearestHitWithItsNormal) {
    Wall("near", {2, 0}, {0.5f, 2});
    Wall("far", {4, 0}, {0.5f, 2});
    Frames(1);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    // The wall is centred at x = 2 and 0.5 wide, so its near face is at 1.75. The normal points
    // back towards the ray's origin.
    EXPECT_NEAR(hit.point.x, 1.75f, 0.01f); // the face (Box2D adds a hair of skin)
    EXPECT_NEAR(hit.distance, 1.75f, 0.01f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f)); // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    // Starting inside reports that collider at once.
    RaycastHit2D inside = Physics2D::Raycast({2, 0}, {1, 0});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->gameObject()->name(), "near");
    EXPECT_EQ(inside.fraction, 0.0f);
    // With this off, the collider around the ray's origin is skipped and the ray goes on to the
    // next wall.
    Physics2D::setQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}).collider->gameObject()->name(), "far");
}

TEST_F(QueryTest, StaticGeometryFollowsItsTransform) {
    SceneObject* wall = Wall("wall", {0, 0}, {1, 1});
    Frames(1);
    // Moving a transform does not move the physics shape at once. SyncTransforms carries the
    // change over without a step, and running a frame does so as well, as the second move shows.
    wall->transform()->setPosition({5, 0, 0});
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr); // queries see the last step...
    Physics2D::SyncTransforms();                         // ...until told
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    wall->transform()->setPosition({7, 0, 0});
    Frames(1);
    EXPECT_NE(Physics2D::OverlapPoint({7, 0}), nullptr);
    Bounds b = wall->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.center.x, 7.0f, 1e-6f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-6f);
}

// Creating a collider differs from moving one: the new shape can be queried at once, with neither
// Frames nor SyncTransforms called first.
TEST_F(QueryTest, NewCollidersAreSeenBeforeAnyStep) {
    Ball("fresh", {0, 0}, 0.2f);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
}

} // namespace
} // namespace physics_test
