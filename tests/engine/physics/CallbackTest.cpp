// Per-pair enter/stay/exit callbacks: counts, receivers, contact data and every way a pair can end.
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

// Brings shapes into contact and checks which enter, stay and exit callbacks the objects on both
// sides hear, and on which frame. Recorder components store what they receive, tests advance the
// world with Frames, and then compare counts. Many tests share a trigger zone with a drop inside
// it, made by MakeZoneAndDrop, which must run before the recorder pointers are used. The
// parameterized suite builds on the same fixture and ends that pair in different ways. Gravity
// starts at zero so that pairs stay put; tests that need a fall turn it back on.
class CallbackTest : public PhysicsTest {
protected:
    void SetUp() override { Physics2D::setGravity({0, 0}); }
    // A trigger zone and a drop sitting in it, both recording.
    void MakeZoneAndDrop() {
        // The zone reaches from -1 to 1 on both axes and the drop's radius is 0.25, so the drop
        // starts well inside and overlaps from the first step.
        zone = Wall("Zone", {0, 0}, {2, 2}, true);
        zoneRec = zone->AddComponent<Recorder>();
        drop = Ball("Drop", {0, 0}, 0.25f);
        dropRec = drop->AddComponent<Recorder>();
    }
    SceneObject* zone = nullptr;
    // Once a test destroys the drop, this pointer and dropRec must not be read; such tests check
    // the zone's recorder instead.
    SceneObject* drop = nullptr;
    Recorder* zoneRec = nullptr;
    Recorder* dropRec = nullptr;
};

TEST_F(CallbackTest, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    MakeZoneAndDrop();
    Frames(40); // the drop falls asleep after half a second; the trigger keeps reporting
    // The move is noticed by the next step, so the exit falls on frame 41. The frames after it
    // would expose a repeated exit or a late stay.
    drop->transform()->setPosition({5, 0, 0});
    Frames(5);
    for (Recorder* r : {zoneRec, dropRec}) {
        EXPECT_EQ(r->Count("TriggerEnter"), 1);
        // Enter takes frame 1 and stays fill frames 2 to 40, which makes 39; a step reports enter
        // or stay for a pair, not both.
        EXPECT_EQ(r->Count("TriggerStay"), 39);
        EXPECT_EQ(r->Count("TriggerExit"), 1);
        EXPECT_EQ(r->Count("CollisionEnter"), 0);
        // 1 enter + 39 stays + 1 exit = 41, so no other kind of event was recorded. The assert
        // also guards front() and back() below.
        ASSERT_EQ(r->heard.size(), 41u);
        EXPECT_EQ(r->heard.front().kind, "TriggerEnter");
        EXPECT_EQ(r->heard.front().frame, 1);
        EXPECT_EQ(r->heard.back().kind, "TriggerExit");
        EXPECT_EQ(r->heard.back().frame, 41);
    }
    EXPECT_EQ(zoneRec->heard.front().other, "Drop");
    EXPECT_EQ(dropRec->heard.front().other, "Zone");
}

TEST_F(CallbackTest, CollisionReportsContactPointsAndNormalsFromEachSide) {
    Physics2D::setGravity({0, -9.81f});
    SceneObject* ground = Wall("Ground", {0, -0.5f}, {10, 1});
    auto* groundRec = ground->AddComponent<Recorder>();
    // The ground's top is at y = 0, so a ball of radius 0.5 starting at 0.8 falls 0.3 before it
    // lands.
    SceneObject* ball = Ball("Ball", {0, 0.8f}, 0.5f);
    auto* ballRec = ball->AddComponent<Recorder>();
    Frames(150);

    ASSERT_EQ(ballRec->Count("CollisionEnter"), 1);
    const Heard* e = ballRec->First("CollisionEnter");
    EXPECT_EQ(e->other, "Ground");
    EXPECT_GE(e->contacts, 1);
    EXPECT_NEAR(e->normal.x, 0.0f, 1e-4f); // pushed up, away from the ground
    EXPECT_NEAR(e->normal.y, 1.0f, 1e-4f);
    const Heard* g = groundRec->First("CollisionEnter");
    ASSERT_NE(g, nullptr);
    // Both sides get the same contact with the normal turned round: up for the ball, down for the
    // ground.
    EXPECT_NEAR(g->normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(ballRec->Count("CollisionExit"), 0);
    // It rests on the surface, and a resting pair goes quiet once the ball sleeps.
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.01f);
    EXPECT_FALSE(ball->GetComponent<Rigidbody2D>()->IsAwake());
    int stays = ballRec->Count("CollisionStay");
    EXPECT_GT(stays, 10);
    Frames(10);
    // Unlike the trigger pair above, a sleeping collision pair sends no stays, so the count must
    // stand still.
    EXPECT_EQ(ballRec->Count("CollisionStay"), stays);
}

TEST_F(CallbackTest, ContactPointLiesBetweenTheShapes) {
    SceneObject* a = Ball("A", {0, 0}, 0.5f);
    auto* rec = a->AddComponent<Recorder>();
    ContactPoint2D cp;
    Ball("B", {0.9f, 0}, 0.5f);
    // Read the point inside the callback, where it is valid.
    struct Probe : Behaviour {
        ENGINE_COMPONENT(Probe)
    public:
        ContactPoint2D* out = nullptr;
        // The contact is copied out by value, because the test reads it after the callback has
        // returned.
        void OnCollisionEnter2D(const Collision2D& c) override {
            if (c.contactCount() > 0) *out = c.GetContact(0);
        }
    };
    // The target must be set before the first step, since the callback writes through it without a
    // null check.
    a->AddComponent<Probe>()->out = &cp;
    Frames(1);
    ASSERT_EQ(rec->Count("CollisionEnter"), 1);
    // A reaches to x = 0.5 and B starts at 0.4, so the middle of the overlap is 0.45 and the
    // separation is negative.
    EXPECT_NEAR(cp.point.x, 0.45f, 0.02f);
    EXPECT_NEAR(cp.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(cp.normal.x, -1.0f, 1e-4f); // from B toward A
    EXPECT_LT(cp.separation, 0.0f);
    // In the contact A receives, otherCollider is A's own collider, not B's.
    EXPECT_EQ(cp.otherCollider, a->GetComponent<Collider2D>());
}

// One way to end an overlap. A framesAfter of 0 is the strict case: the exit must have been
// delivered by the time the call returns, with no step in between.
struct Ender {
    const char* name;
    std::function<void(SceneObject*)> end;
    int framesAfter; // frames to run after calling it (deferred destroy waits for the frame's end)
};

class PairEndTest : public CallbackTest, public ::testing::WithParamInterface<Ender> {};

TEST_P(PairEndTest, OtherSideHearsExactlyOneExit) {
    MakeZoneAndDrop();
    Frames(3);
    ASSERT_EQ(zoneRec->Count("TriggerEnter"), 1);
    // This may destroy the drop, so from here on only the zone's recorder is read.
    GetParam().end(drop);
    Frames(GetParam().framesAfter);
    EXPECT_EQ(zoneRec->Count("TriggerExit"), 1) << GetParam().name;
    // Taken after the pair has ended; five more frames must not add to it.
    int stays = zoneRec->Count("TriggerStay");
    Frames(5);
    EXPECT_EQ(zoneRec->Count("TriggerStay"), stays) << GetParam().name;
    EXPECT_EQ(zoneRec->Count("TriggerExit"), 1) << GetParam().name;
    // Covers the case where only the body is destroyed: the collider left behind must not start a
    // new overlap with the zone.
    EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1) << GetParam().name;
}

// Disabling, deactivating, stopping the simulation and destroying the collider or object at once
// expect an immediate exit. Destroying only the body, a deferred destroy and a teleport are given
// one frame.
INSTANTIATE_TEST_SUITE_P(
    Ways, PairEndTest,
    ::testing::Values(Ender{"disable collider",
                            [](SceneObject* o) { o->GetComponent<Collider2D>()->setEnabled(false); }, 0},
                      Ender{"deactivate object", [](SceneObject* o) { o->SetActive(false); }, 0},
                      Ender{"destroy collider now",
                            [](SceneObject* o) { Object::DestroyImmediate(o->GetComponent<Collider2D>()); },
                            0},
                      Ender{"destroy body now",
                            [](SceneObject* o) { Object::DestroyImmediate(o->GetComponent<Rigidbody2D>()); },
                            1},
                      Ender{"destroy object at frame end", [](SceneObject* o) { Object::Destroy(o); }, 1},
                      Ender{"destroy object now", [](SceneObject* o) { Object::DestroyImmediate(o); }, 0},
                      Ender{"stop simulating",
                            [](SceneObject* o) { o->GetComponent<Rigidbody2D>()->setSimulated(false); }, 0},
                      Ender{"teleport away",
                            [](SceneObject* o) {
                                o->transform()->setPosition({9, 9, 0});
                            },
                            1}),
    [](const ::testing::TestParamInfo<Ender>& info) {
        // Test names may not contain spaces, so "disable collider" becomes "disable_collider".
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(CallbackTest, AListenerAddedWhileTouchingHearsTheNextStays) {
    zone = Wall("Zone", {0, 0}, {2, 2}, true);
    drop = Ball("Drop", {0, 0}, 0.25f);
    Frames(3); // touching, nobody listening
    auto* late = drop->AddComponent<Recorder>();
    Frames(2);
    // The enter was sent before this recorder existed and is not replayed; it hears just the two
    // stays that follow.
    EXPECT_EQ(late->Count("TriggerEnter"), 0);
    EXPECT_EQ(late->Count("TriggerStay"), 2);
    // A listener on the body's parent object counts too.
    SceneObject* parent = SceneObject::Create("Parent");
    // At distance 0.5 with radii 0.2 and 0.25 the child misses the drop by 0.05, yet lies inside
    // the zone.
    SceneObject* child = Ball("Child", {0.5f, 0}, 0.2f);
    child->SetParent(parent);
    Frames(1);
    Object::DestroyImmediate(child->GetComponent<Rigidbody2D>());
    // With its own body gone, the child's collider belongs to the parent's new body. That counts
    // as a new pair, so two frames give one enter and one stay.
    parent->AddComponent<Rigidbody2D>();
    auto* onParent = parent->AddComponent<Recorder>();
    Frames(2);
    EXPECT_EQ(onParent->Count("TriggerEnter"), 1);
    EXPECT_EQ(onParent->Count("TriggerStay"), 1);
}

TEST_F(CallbackTest, ReenablingACollidersReportsANewEnter) {
    MakeZoneAndDrop();
    Frames(2);
    auto* c = drop->GetComponent<Collider2D>();
    c->setEnabled(false);
    Frames(2);
    c->setEnabled(true);
    Frames(2);
    // One enter from the start and one after enabling again; the two frames in between, with the
    // collider off, account for the single exit.
    EXPECT_EQ(zoneRec->Count("TriggerEnter"), 2);
    EXPECT_EQ(zoneRec->Count("TriggerExit"), 1);
}

TEST_F(CallbackTest, DestroyingItselfInsideItsOwnCallbackIsSafe) {
    MakeZoneAndDrop();
    // The lambda destroys the object whose recorder is calling it, so the recorder goes away while
    // its callback is still running.
    dropRec->then = [&](const std::string& kind, Collider2D*) {
        if (kind == "TriggerEnter") Object::DestroyImmediate(drop);
    };
    Frames(5);
    EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
    // The drop is gone within the step that reported the enter, so the zone goes straight from
    // enter to exit.
    EXPECT_EQ(zoneRec->Count("TriggerStay"), 0);
    EXPECT_EQ(zoneRec->Count("TriggerExit"), 1);
}

TEST_F(CallbackTest, DestroyingTheOtherSideInsideACallbackIsSafe) {
    // Three balls pressed together. A's callback destroys B at once; C's destroys its own body at the
    // frame's end, which leaves C's collider as static geometry: that pair ends and begins anew.
    SceneObject* a = Ball("A", {0, 0}, 0.5f);
    auto* aRec = a->AddComponent<Recorder>();
    // Centres are 0.9 apart and diameters are 1, so A overlaps both neighbours by 0.1, while B and
    // C, 1.8 apart, never touch.
    SceneObject* b = Ball("B", {0.9f, 0}, 0.5f);
    SceneObject* c = Ball("C", {-0.9f, 0}, 0.5f);
    c->AddComponent<Recorder>()->then = [&](const std::string& kind, Collider2D*) {
        if (kind == "CollisionEnter") Object::Destroy(c->GetComponent<Rigidbody2D>());
    };
    aRec->then = [&](const std::string& kind, Collider2D* other) {
        // Checking the other side matters: A also hears an enter for C, which must not trigger B's
        // destruction.
        if (kind == "CollisionEnter" && other->gameObject() == b) Object::DestroyImmediate(b);
    };
    Frames(4);
    EXPECT_EQ(aRec->Count("CollisionEnter"), 3); // B, C, C again as static geometry
    EXPECT_EQ(aRec->Count("CollisionExit"), 2);  // B, C's body
    EXPECT_EQ(c->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(c->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

TEST_F(CallbackTest, CollidersOnChildrenReportToTheBodysObjectToo) {
    Physics2D::setGravity({0, -9.81f});
    Wall("Ground", {0, -0.5f}, {10, 1});
    SceneObject* body = SceneObject::Create("Body");
    body->transform()->setPosition({0, 1, 0});
    body->AddComponent<Rigidbody2D>();
    auto* bodyRec = body->AddComponent<Recorder>();
    SceneObject* child = SceneObject::Create("Child", body);
    child->transform()->setLocalPosition({0.5f, 0, 0});
    // The child has no body of its own, so its collider attaches to the one on the parent, and
    // both recorders hear the contact.
    auto* cc = child->AddComponent<CircleCollider2D>();
    cc->setRadius(0.25f);
    auto* childRec = child->AddComponent<Recorder>();
    Frames(60);
    EXPECT_EQ(cc->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
    EXPECT_EQ(body->GetComponent<Rigidbody2D>()->attachedColliderCount(), 1);
    EXPECT_EQ(childRec->Count("CollisionEnter"), 1);
    EXPECT_EQ(bodyRec->Count("CollisionEnter"), 1);
    EXPECT_LT(Pos(child).y, 0.5f); // the child fell with its body
}

TEST_F(CallbackTest, TurningIntoATriggerEndsTheCollisionAndStartsAnOverlap) {
    Physics2D::setGravity({0, -9.81f});
    SceneObject* ground = Wall("Ground", {0, -0.5f}, {10, 1});
    SceneObject* ball = Ball("Ball", {0, 0.6f}, 0.5f);
    auto* rec = ball->AddComponent<Recorder>();
    Frames(30);
    ASSERT_EQ(rec->Count("CollisionEnter"), 1);
    // The solid pair has to end with its own exit before the overlap begins, so no event of one
    // kind is left without its counterpart.
    ground->GetComponent<Collider2D>()->setIsTrigger(true);
    Frames(2);
    EXPECT_EQ(rec->Count("CollisionExit"), 1);
    EXPECT_EQ(rec->Count("TriggerEnter"), 1);
    Frames(60);
    EXPECT_LT(Pos(ball).y, -1.0f); // it fell through
    // The ground ends at y = -1, so the ball is clear of it once its centre is below -1.5, well
    // within these 60 frames.
    EXPECT_EQ(rec->Count("TriggerExit"), 1);
}

TEST_F(CallbackTest, ShrinkingAColliderKeepsThePairGoing) {
    MakeZoneAndDrop();
    Frames(2);
    // Radius and scale change with no step in between, and both resize the shape. The overlap must
    // survive this without an exit and a second enter.
    drop->GetComponent<CircleCollider2D>()->setRadius(0.2f);
    drop->transform()->setLocalScale({0.5f, 0.5f, 1});
    Frames(3);
    EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneRec->Count("TriggerExit"), 0);
    // Both changes multiply: radius 0.2 * scale 0.5 = 0.1, which is the half-width of the bounds.
    EXPECT_NEAR(drop->GetComponent<Collider2D>()->bounds().extents.x, 0.1f, 1e-5f);
}

} // namespace
} // namespace physics_test
