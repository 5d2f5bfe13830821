// The small 3D layer: force modes, kinematic bodies, trigger entries and rays.
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

// Keeps the names in arrival order and does not merge repeats, so comparing the whole list with a
// one-name list proves both who entered and that the entry was reported once.
class EnterRecorder : public Behaviour {
    ENGINE_COMPONENT(EnterRecorder)
public:
    std::vector<std::string> others;
    void OnTriggerEnter(Collider* other) override { others.push_back(other->gameObject()->name()); }
};

class Physics3DTest : public PhysicsTest {
protected:
    // The object gets a body but no collider, so a test that needs contact adds its own shape.
    // Mass matters only to the modes that divide by it.
    SceneObject* Body(const std::string& name, Vector3 p, float mass = 1.0f) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(p);
        o->AddComponent<Rigidbody>()->setMass(mass);
        return o;
    }
};

// Expected x velocities for a push of 10 on a mass of 2. Force gives 10 / 2 * 0.02 = 0.1 and
// Acceleration 10 * 0.02 = 0.2, both only once a step has run. Impulse gives 10 / 2 = 5 and
// VelocityChange the full 10, both at once.
struct ForceCase {
    ForceMode mode;
    float velocityBeforeStep; // right after AddForce
    float velocityAfterStep;
};

// Supplies the suffix of each generated test name. GoogleTest accepts only letters, digits and
// underscores there and needs the names to be unique, so a new mode needs its own case rather than
// the "?" fallback.
std::string ModeName(ForceMode m) {
    switch (m) {
    case ForceMode::Force:
        return "Force";
    case ForceMode::Acceleration:
        return "Acceleration";
    case ForceMode::Impulse:
        return "Impulse";
    case ForceMode::VelocityChange:
        return "VelocityChange";
    }
    return "?";
}

class ForceModeTest : public Physics3DTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, MassAndTimeEnterAsTheModeSays) {
    // With gravity off, the push is the only thing that can change the velocity, which allows the
    // tight tolerances below.
    Physics::setGravity({0, 0, 0});
    auto* rb = Body("b", {}, 2.0f)->GetComponent<Rigidbody>();
    rb->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_NEAR(rb->velocity().x, GetParam().velocityBeforeStep, 1e-6f);
    Frames(1); // one 0.02 s step
    EXPECT_NEAR(rb->velocity().x, GetParam().velocityAfterStep, 1e-6f);
    // The step updates velocity first and then moves the body with the new value: for Force that
    // is 0.1 * 0.02 = 0.002, not the 0.001 an average of old and new velocity would give.
    EXPECT_NEAR(rb->position().x, GetParam().velocityAfterStep * 0.02f, 1e-6f);
    Frames(1); // a continuous force lasts one step only
    EXPECT_NEAR(rb->velocity().x, GetParam().velocityAfterStep, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.0f, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.0f, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f, 10.0f}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) {
                             return ModeName(info.param.mode);
                         });

TEST_F(Physics3DTest, KinematicBodiesIgnoreGravityAndForces) {
    auto* rb = Body("k", {0, 5, 0})->GetComponent<Rigidbody>();
    rb->setIsKinematic(true);
    // The impulse must be dropped, not saved up. Were it applied when the body turns dynamic, a
    // mass of 1 would shoot upward at 100 and the later check for y below 5 would fail.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    Frames(10);
    EXPECT_EQ(rb->position(), (Vector3{0, 5, 0}));
    rb->setIsKinematic(false);
    Frames(10);
    EXPECT_LT(rb->position().y, 5.0f);
    rb->setUseGravity(false);
    // Turning gravity off does not remove the speed gained while falling, so it is zeroed to let
    // the body stay exactly where it is.
    rb->setVelocity({});
    Vector3 p = rb->position();
    Frames(5);
    EXPECT_EQ(rb->position(), p);
    rb->AddForce({NAN, 0, 0});
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "rejected a non-finite force"));
}

TEST_F(Physics3DTest, TriggerEnterReachesBothSidesOncePerEntry) {
    SceneObject* zone = SceneObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->setIsTrigger(true); // no body
    auto* zoneRec = zone->AddComponent<EnterRecorder>();
    // The default box is one unit wide, so the zone reaches 0.5 from the origin. With a radius of
    // 0.25 the ball overlaps it from y = 0.75 down to -0.75, starts clear of it at y = 2, and
    // spends several frames inside that must not count as further entries.
    SceneObject* player = Body("Player", {0, 2, 0});
    player->AddComponent<SphereCollider>()->setRadius(0.25f);
    auto* playerRec = player->AddComponent<EnterRecorder>();
    Frames(60); // falls through the zone
    EXPECT_EQ(zoneRec->others, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(playerRec->others, (std::vector<std::string>{"Zone"}));
    // Back in: a second entry.
    auto* rb = player->GetComponent<Rigidbody>();
    // Stops the fall before the ball is put back, so that it is still inside the zone when the
    // next step looks for overlaps.
    rb->setVelocity({});
    rb->setPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(zoneRec->others.size(), 2u);
    // Disabling the trigger ends the overlap; enabling it again is a new entry.
    rb->setIsKinematic(true);
    // The steps run while the collider is off let the overlap be seen to end; the kinematic player
    // stays in place, so the third entry can come only from the switch back on.
    zone->GetComponent<Collider>()->setEnabled(false);
    Frames(2);
    zone->GetComponent<Collider>()->setEnabled(true);
    Frames(1);
    EXPECT_EQ(zoneRec->others.size(), 3u);
}

// Both spheres sit at the origin and overlap from the start, so adding the body is all that
// changes between the two checks. A kinematic body is enough, and it may belong to the side that
// is not the trigger.
TEST_F(Physics3DTest, TriggersNeedABodyOnOneSide) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<SphereCollider>()->setIsTrigger(true);
    auto* rec = a->AddComponent<EnterRecorder>();
    SceneObject* b = SceneObject::Create("B");
    b->AddComponent<SphereCollider>();
    Frames(3);
    EXPECT_TRUE(rec->others.empty());
    b->AddComponent<Rigidbody>()->setIsKinematic(true);
    Frames(1);
    EXPECT_EQ(rec->others.size(), 1u);
}

TEST_F(Physics3DTest, RayFromTheCameraFindsTheNearestCollider) {
    SceneObject* near = SceneObject::Create("near");
    near->transform()->setPosition({0, 0, 2});
    near->AddComponent<SphereCollider>()->setRadius(0.5f);
    SceneObject* far = SceneObject::Create("far");
    far->transform()->setPosition({0, 0, 6});
    far->AddComponent<BoxCollider>()->setSize({2, 2, 2});
    SceneObject* tilted = SceneObject::Create("tilted");
    tilted->transform()->setPosition({3, 0, 5});
    tilted->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    tilted->AddComponent<BoxCollider>();
    Frames(1);

    RaycastHit hit;
    // The near sphere's front is at z = 2 - 0.5 = 1.5, which is 11.5 from the ray's start at -10.
    // The normal points back towards the start.
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.distance, 11.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    // No frame runs before the next ray, so queries must notice a disabled collider at once. The
    // far box then answers with its front face at z = 6 - 1 = 5.
    near->GetComponent<Collider>()->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_NEAR(hit.point.z, 5.0f, 1e-4f);
    // A length of 10 ends at z = 0, five units before the box.
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 10.0f)); // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 6}, {0, 0, 1}));          // starts inside
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 0}));        // no direction
    // The mask has one bit per layer: ~(1 << 5) leaves out only layer 5, while 1 << 5 further down
    // admits only that layer.
    far->setLayer(5);
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, Physics::kInfinity, ~(1 << 5)));
    // A box turned 45 degrees about y: the ray meets a corner-facing side.
    ASSERT_TRUE(Physics::Raycast({3, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), tilted);
    EXPECT_NEAR(hit.point.z, 5.0f - std::sqrt(0.5f), 1e-4f);
    // Triggers are hit unless queries are told otherwise.
    far->GetComponent<BoxCollider>()->setEnabled(false);
    far->AddComponent<SphereCollider>()->setIsTrigger(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, Physics::kInfinity, 1 << 5));
    Physics::setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, Physics::kInfinity, 1 << 5));
}

// Scale applies to the collider's centre offset as well as its size: centre x is 1 + 0.5 * 2 = 2,
// and the half-widths are 1 * 2 / 2 = 1 along x and 0.5 along the unscaled y.
TEST_F(Physics3DTest, BoundsFollowTheTransform) {
    SceneObject* o = SceneObject::Create("box");
    o->transform()->setPosition({1, 2, 3});
    o->transform()->setLocalScale({2, 1, 1});
    auto* box = o->AddComponent<BoxCollider>();
    box->setCenter({0.5f, 0, 0});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    box->setSize({NAN, 1, 1});
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "BoxCollider: the size must be finite"));
}

} // namespace
} // namespace physics_test
