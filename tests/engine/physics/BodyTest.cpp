// Rigid bodies: stepping modes, constraints, mass, unit conversion, sleeping and transform sync.
#include <array>
#include <cmath>

#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, ScriptModeHoldsTheWorldUntilSimulateIsCalled) {
    Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject* ball = Ball("ball", {0, 2}, 0.25f);
    auto* rec = ball->AddComponent<Recorder>();
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    Frames(100);
    EXPECT_EQ(Pos(ball).y, 2.0f);
    EXPECT_TRUE(rec->heard.empty());

    EXPECT_TRUE(Physics2D::Simulate(0.02f));
    EXPECT_LT(Pos(ball).y, 2.0f);
    for (int i = 0; i < 100; ++i)
        Physics2D::Simulate(0.02f);
    EXPECT_EQ(rec->Count("CollisionEnter"), 1); // callbacks come from Simulate too
    EXPECT_FALSE(Physics2D::Simulate(0.0f));
    EXPECT_FALSE(Physics2D::Simulate(NAN));

    Physics2D::setSimulationMode(SimulationMode2D::FixedUpdate);
    EXPECT_FALSE(Physics2D::Simulate(0.02f));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "only in Script simulation mode"));
}

TEST_F(BodyTest, FreezeRotationIgnoresTorque) {
    Physics2D::setGravity({0, 0});
    SceneObject* o = Ball("spinner", {0, 0}, 0.5f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setFreezeRotation(true);
    rb->AddTorque(10.0f, ForceMode2D::Impulse);
    Frames(10);
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
    EXPECT_EQ(rb->rotation(), 0.0f);
    rb->setFreezeRotation(false);
    rb->AddTorque(10.0f, ForceMode2D::Impulse);
    Frames(10);
    EXPECT_GT(rb->angularVelocity(), 0.0f);
}

TEST_F(BodyTest, FreezePositionXKeepsXWhileYFalls) {
    SceneObject* o = Ball("bead", {1, 5}, 0.1f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setConstraints(RigidbodyConstraints2D::FreezePositionX);
    rb->AddForce({50, 0});
    Frames(20);
    EXPECT_EQ(Pos(o).x, 1.0f);
    EXPECT_EQ(rb->velocity().x, 0.0f);
    EXPECT_LT(Pos(o).y, 4.5f);
}

TEST_F(BodyTest, FreezeAllStandsStillButStillBlocks) {
    SceneObject* block = SceneObject::Create("block");
    block->transform()->setPosition({0, 0, 0});
    auto* rb = block->AddComponent<Rigidbody2D>();
    block->AddComponent<BoxCollider2D>()->setSize({2, 0.5f});
    rb->setConstraints(RigidbodyConstraints2D::FreezeAll);
    SceneObject* ball = Ball("ball", {0, 1.5f}, 0.25f);
    Frames(100);
    EXPECT_EQ(Pos(block).y, 0.0f);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.01f); // resting on the frozen block
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    rb->setConstraints(RigidbodyConstraints2D::None);
    Frames(10);
    EXPECT_LT(Pos(block).y, 0.0f); // free again, it falls
}

TEST_F(BodyTest, AutomaticMassComesFromAreaAndDensitySetMassOtherwise) {
    Physics2D::setGravity({0, 0});
    SceneObject* o = Ball("ball", {0, 0}, 0.5f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    o->GetComponent<Collider2D>()->setDensity(2.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f); // set mass by default
    rb->setUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 2.0f * Mathf::PI * 0.25f, 1e-4f);
    EXPECT_NEAR(rb->inertia(), 0.5f * rb->mass() * 0.25f, 1e-4f); // solid disc
    rb->setUseAutoMass(false);
    rb->setMass(4.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 4.0f);
    EXPECT_NEAR(rb->inertia(), 0.5f * 4.0f * 0.25f, 1e-4f); // scales with the set mass
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-6f);
    // A force acts over one step: dv = F / m * dt.
    rb->setVelocity({0, 0});
    rb->AddForce({4, 0});
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 0.02f, 1e-6f);
    rb->setMass(-1.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 4.0f);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "mass must be above zero"));
}

TEST_F(BodyTest, WorldValuesRoundTripExactlyThroughTheScaleFactor) {
    float k = Physics2D::unitsPerWorldUnit();
    EXPECT_EQ(std::exp2(std::round(std::log2(k))), k); // a power of two
    Physics2D::setGravity({0, 0});
    SceneObject* o = Ball("drop", {0, 0}, 0.05f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    for (Vector2 v : {Vector2{0.1f, -0.05f}, Vector2{1e-3f, 123.456f}, Vector2{-7.77f, 3.3e-5f}}) {
        rb->setPosition(v);
        EXPECT_EQ(rb->position(), v);
        EXPECT_EQ(Pos(o), v);
        rb->setVelocity(v);
        EXPECT_EQ(rb->velocity(), v);
    }
    rb->setVelocity({0, 0});
    o->transform()->setPosition({0.3f, 0.7f, 2.5f});
    Frames(3);
    EXPECT_EQ(o->transform()->position(), (Vector3{0.3f, 0.7f, 2.5f})); // z kept, nothing drifts
}

TEST_F(BodyTest, FreeFallAndRestingHeightMatchTheWorldUnits) {
    SceneObject* o = Ball("drop", {0, 10}, 0.05f);
    Frames(50);
    // Semi-implicit Euler over n steps: y = y0 - g dt^2 n (n + 1) / 2.
    double dt = 0.02, g = 9.81;
    int n = 50;
    EXPECT_NEAR(Pos(o).y, 10.0 - g * dt * dt * n * (n + 1) / 2.0, 1e-3);
    EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().y, -g * dt * n, 1e-3);

    Wall("ground", {0, -0.25f}, {4, 0.5f});
    SceneObject* drop = Ball("small", {1, 0.3f}, 0.05f);
    Frames(100);
    EXPECT_NEAR(Pos(drop).y, 0.05f, 0.002f); // one radius above the ground, within the slop
}

TEST_F(BodyTest, GravityChangeWakesEveryBodyWithinOneStep) {
    Wall("ground", {0, -0.5f}, {20, 1});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 20; ++i)
        bodies.push_back(
            Ball("b", {-5.0f + 0.5f * static_cast<float>(i), 0.3f}, 0.2f)->GetComponent<Rigidbody2D>());
    Frames(150);
    for (auto* rb : bodies)
        ASSERT_FALSE(rb->IsAwake());
    Physics2D::setGravity(Physics2D::gravity()); // the same value: nothing to do
    for (auto* rb : bodies)
        EXPECT_FALSE(rb->IsAwake());
    Physics2D::setGravity({3, -9.81f});
    Frames(1);
    for (auto* rb : bodies) {
        EXPECT_TRUE(rb->IsAwake());
        EXPECT_GT(rb->velocity().x, 0.0f);
    }
}

TEST_F(BodyTest, ReapplyingUnchangedSettingsDoesNotWakeASleepingBody) {
    Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject* o = Ball("drop", {0, 0.1f}, 0.1f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    auto* cc = o->GetComponent<CircleCollider2D>();
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    rb->setSharedMaterial(&liquid);
    cc->setSharedMaterial(&liquid);
    rb->setUseAutoMass(true);
    Frames(100);
    ASSERT_FALSE(rb->IsAwake());
    for (int frame = 0; frame < 5; ++frame) { // what the liquid does every frame for every drop
        rb->setSharedMaterial(&liquid);
        rb->setDrag(0.0f);
        rb->setAngularDrag(0.05f);
        rb->setGravityScale(1.0f);
        rb->setUseAutoMass(true);
        rb->setMass(1.0f);
        rb->setFreezeRotation(false);
        cc->setSharedMaterial(&liquid);
        cc->setRadius(0.1f);
        rb->setVelocity(rb->velocity());
        Frames(1);
    }
    EXPECT_FALSE(rb->IsAwake());
    rb->setGravityScale(2.0f); // a real change does wake it
    EXPECT_TRUE(rb->IsAwake());
}

TEST_F(BodyTest, TransformsAndBodiesFollowEachOther) {
    Physics2D::setGravity({0, 0});
    SceneObject* o = Ball("ball", {0, 0}, 0.2f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    Frames(10);
    EXPECT_NEAR(Pos(o).x, 0.2f, 1e-5f);     // transform follows the body
    o->transform()->setPosition({5, 5, 0}); // code moves the transform: the body is teleported
    Frames(1);
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f); // velocity kept
    rb->setRotation(90.0f);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 90.0f, 1e-3f);
    // A parent moving drags its child bodies along.
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = Ball("child", {0, 0}, 0.1f);
    child->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    child->SetParent(parent);
    Frames(1);
    parent->transform()->setPosition({0, 3, 0});
    Frames(1);
    EXPECT_NEAR(child->GetComponent<Rigidbody2D>()->position().y, 3.0f, 1e-6f);
}

// Whatever moves a body's transform from above between steps reaches the body: a grandparent moved
// twice before anything asks where the body is, a parent and then a grandparent, a new parent, and a
// scale from above that grows the collider. Both for a body standing still and for one the steps keep
// moving (its transform written by each step).
TEST_F(BodyTest, ChangesAboveABodyBetweenStepsReachIt) {
    Physics2D::setGravity({0, 0});
    SceneObject* root = SceneObject::Create("root");
    SceneObject* mid = SceneObject::Create("mid");
    mid->SetParent(root);
    SceneObject* still = Ball("still", {0, 0}, 0.1f, RigidbodyType2D::Kinematic);
    SceneObject* moving = Ball("moving", {1, 0}, 0.1f);
    still->SetParent(mid);
    moving->SetParent(mid);
    auto* movingBody = moving->GetComponent<Rigidbody2D>();
    movingBody->setVelocity({0, 1});
    Frames(3);
    auto y = [](SceneObject* o) { return o->GetComponent<Rigidbody2D>()->position().y; };
    const float step = 0.02f; // the moving body's travel in a frame
    float movingY = y(moving);
    root->transform()->setPosition({0, 2, 0});
    root->transform()->setPosition({0, 4, 0});
    Frames(1);
    EXPECT_NEAR(y(still), 4.0f, 1e-5f);
    EXPECT_NEAR(y(moving), movingY + 4.0f + step, 1e-4f);
    movingY = y(moving);
    mid->transform()->setLocalPosition({0, 1, 0});
    root->transform()->setPosition({0, 0, 0});
    Frames(1);
    EXPECT_NEAR(y(still), 1.0f, 1e-5f);
    EXPECT_NEAR(y(moving), movingY - 3.0f + step, 1e-4f);
    SceneObject* other = SceneObject::Create("other");
    other->transform()->setPosition({0, -5, 0});
    still->SetParent(other, false); // its local place kept: it moves in the world
    Frames(1);
    EXPECT_NEAR(y(still), -5.0f, 1e-5f);
    // Doubled from above, the moving ball's circle reaches twice as far.
    mid->transform()->setLocalScale({2, 2, 1});
    Frames(1);
    const Vector2 at = movingBody->position();
    std::array<Collider2D*, 2> found{};
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({at.x + 0.15f, at.y}, found), 1);
    EXPECT_EQ(found[0], moving->GetComponent<Collider2D>());
}

TEST_F(BodyTest, MovePositionCarriesAKinematicBodyAndPushesWhatIsInTheWay) {
    Physics2D::setGravity({0, 0});
    SceneObject* pusher = Ball("pusher", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto* rb = pusher->GetComponent<Rigidbody2D>();
    SceneObject* ball = Ball("ball", {1.1f, 0}, 0.5f);
    rb->MovePosition({0.5f, 0});
    Frames(1);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-5f);
    EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
    Frames(5);
    EXPECT_GT(Pos(ball).x, 1.1f);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-5f); // no drift after the move
}

TEST_F(BodyTest, BouncinessReturnsABallUpward) {
    Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject* o = Ball("ball", {0, 2}, 0.2f);
    PhysicsMaterial2D bouncy(0.0f, 1.0f);
    o->GetComponent<Rigidbody2D>()->setSharedMaterial(&bouncy);
    EXPECT_FLOAT_EQ(o->GetComponent<Collider2D>()->bounciness(), 1.0f);
    float lowest = 2.0f, highestAfter = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float y = Pos(o).y;
        if (y < lowest) lowest = y;
        if (lowest < 0.3f) highestAfter = std::max(highestAfter, y);
    }
    EXPECT_GT(highestAfter, 1.5f);
}

TEST_F(BodyTest, ContinuousBodyDoesNotPassAThinWall) {
    Physics2D::setGravity({0, 0});
    Wall("thin", {1, 0}, {0.02f, 2});
    SceneObject* o = Ball("bullet", {0, 0}, 0.05f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    rb->setVelocity({12, 0});
    Frames(20);
    EXPECT_LT(Pos(o).x, 1.0f);
}

} // namespace
} // namespace physics_test
