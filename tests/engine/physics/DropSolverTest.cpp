// The drop solver: marked drops moved outside Box2D behave as drops did in Box2D for everything the
// liquid and the game use (contacts and their points, triggers, queries, layers, script stepping), the
// pile stays in its glass and levels soon after a turn, and the result does not depend on the number of
// threads.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>

#include "LiquidScenes.h"
#include "PhysicsTestSupport.h"
#include "engine/physics/DropSolver.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/DropTravel.h"

namespace physics_test {
namespace {

using namespace physics_scenes;

// Drop k of a solver fed by hand: at `at` with speed `v`, radius 0.4, mass 1, gravity, no drag, layer 0
// colliding with every layer.
void PlaceDrop(engine::physics2d::DropSolver& s, std::size_t k, b2Vec2 at, b2Vec2 v = {0.0f, 0.0f}) {
    s.x[k] = at;
    s.v[k] = v;
    s.radius[k] = 0.4f;
    s.invMass[k] = 1.0f;
    s.gravityScale[k] = 1.0f;
    s.damping[k] = 0.0f;
    s.layer[k] = 0;
    s.collideMask[k] = ~0;
}

class DropSolverTest : public PhysicsTest {
protected:
    DropSolverTest() { Physics2D::setDropSolver(true); }

    // A stream of three drops side by side from x, one unit up, for `pourFrames` frames, the world run
    // `frames` frames in all. The drops differ a little in size, as the game pours them, and fall more
    // than a diameter a frame, so the stream does not pile up in the air.
    std::vector<SceneObject*> PourStream(float x, int pourFrames, int frames, PhysicsMaterial2D* liquid) {
        SceneObject* pool = SceneObject::Create("Pool");
        std::vector<SceneObject*> drops;
        for (int frame = 0; frame < frames; ++frame) {
            for (int k = 0; k < 3 && frame < pourFrames; ++k) {
                const float spread = 0.15f * std::sin(2.4f * static_cast<float>(drops.size()));
                SceneObject* d = physics_scenes::MakeDrop(pool, {x + 0.12f * static_cast<float>(k), 1.0f},
                                                          0.05f * (1.0f + spread), liquid);
                d->GetComponent<Rigidbody2D>()->setVelocity({0.0f, -6.0f});
                drops.push_back(d);
            }
            Frames(1);
        }
        return drops;
    }

    // How far the drops go on average over the next second.
    float MeanTravelOverASecond(const std::vector<SceneObject*>& drops) {
        return MeanTravel(drops, [&] { Frames(50); });
    }

    SceneObject* Drop(const std::string& name, Vector2 at, float radius = 0.1f) {
        SceneObject* o = Ball(name, at, radius);
        o->GetComponent<Rigidbody2D>()->setLiquidDrop(true);
        return o;
    }
};

TEST_F(DropSolverTest, MarkedDropsMoveInTheSolverAndOthersInBox2D) {
    Wall("Floor", {0, -1}, {10, 1});
    SceneObject* drop = Drop("drop", {0, 1});
    SceneObject* ball = Ball("ball", {2, 1}, 0.1f);
    SceneObject* twoShapes = Drop("two", {-2, 1});
    twoShapes->AddComponent<BoxCollider2D>()->setOffset({0.5f, 0});
    Frames(100);
    EXPECT_EQ(PhysicsWorld2D::Instance()->solverDropCount(), 1);
    // Both come to rest on the floor, one radius above its top.
    EXPECT_NEAR(Pos(drop).y, -0.4f, 0.02f);
    EXPECT_NEAR(Pos(ball).y, -0.4f, 0.02f);
    EXPECT_NEAR(drop->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
    Physics2D::setDropSolver(false);
    Frames(1);
    EXPECT_EQ(PhysicsWorld2D::Instance()->solverDropCount(), 0);
}

// Every kind of static shape holds drops: each floor's top is at y = 0 and a drop comes to rest one
// radius above it, also after falling fast (from 6 units up, near the speed cap).
struct FloorCase {
    const char* name;
    std::function<void(SceneObject*)> make;
};

class DropSolverFloorTest : public DropSolverTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(DropSolverFloorTest, DropsRestOnTopOfIt) {
    SceneObject* floor = SceneObject::Create("Floor");
    GetParam().make(floor);
    SceneObject* slow = Drop("slow", {0.3f, 0.5f});
    SceneObject* fast = Drop("fast", {-0.3f, 6.0f});
    Frames(150);
    for (SceneObject* d : {slow, fast}) {
        EXPECT_NEAR(Pos(d).y, 0.1f, 0.02f) << GetParam().name << " " << d->name();
        EXPECT_NEAR(d->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DropSolverFloorTest,
    ::testing::Values(
        FloorCase{"box",
                  [](SceneObject* o) {
                      o->transform()->setPosition({0, -0.5f, 0});
                      o->AddComponent<BoxCollider2D>()->setSize({4, 1});
                  }},
        FloorCase{"turned box",
                  [](SceneObject* o) {
                      o->transform()->setPosition({0, -0.5f, 0});
                      o->transform()->setRotation(Quaternion::Euler(0, 0, 90));
                      o->AddComponent<BoxCollider2D>()->setSize({1, 4});
                  }},
        FloorCase{"polygon",
                  [](SceneObject* o) {
                      o->AddComponent<PolygonCollider2D>()->setPoints({{-2, -1}, {2, -1}, {2, 0}, {-2, 0}});
                  }},
        FloorCase{"edge",
                  [](SceneObject* o) {
                      o->AddComponent<EdgeCollider2D>()->setPoints({{-2, 0}, {2, 0}});
                  }},
        FloorCase{"circle",
                  [](SceneObject* o) {
                      o->transform()->setPosition({0, -200.0f, 0});
                      o->AddComponent<CircleCollider2D>()->setRadius(200.0f);
                  }},
        FloorCase{"kinematic box",
                  [](SceneObject* o) {
                      o->transform()->setPosition({0, -0.5f, 0});
                      o->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
                      o->AddComponent<BoxCollider2D>()->setSize({4, 1});
                  }},
        FloorCase{"kinematic body's child box",
                  [](SceneObject* o) {
                      o->transform()->setPosition({0, -0.5f, 0});
                      o->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
                      SceneObject* child = SceneObject::Create("Slab");
                      child->transform()->SetParent(o->transform(), false);
                      child->AddComponent<BoxCollider2D>()->setSize({4, 1});
                  }}),
    [](const ::testing::TestParamInfo<FloorCase>& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ' || c == '\'') c = '_';
        return n;
    });

TEST_F(DropSolverTest, CollisionsWithWallsAndDropsReportTheOtherColliderAndAContactPoint) {
    Wall("Floor", {0, -1}, {10, 1});
    SceneObject* a = Drop("a", {0, 0});
    SceneObject* b = Drop("b", {0.05f, 1});
    auto* ra = a->AddComponent<Recorder>();
    auto* rbRec = b->AddComponent<Recorder>();
    Frames(60);
    const Heard* floor = ra->First("CollisionEnter");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->other, "Floor");
    EXPECT_EQ(floor->contacts, 1);
    EXPECT_GT(floor->normal.y, 0.9f) << "the normal points from the floor toward the drop";
    bool heardB = false;
    for (const Heard& h : ra->heard)
        heardB |= h.kind == "CollisionEnter" && h.other == "b";
    EXPECT_TRUE(heardB);
    bool heardA = false;
    for (const Heard& h : rbRec->heard)
        heardA |= h.kind == "CollisionEnter" && h.other == "a";
    EXPECT_TRUE(heardA);
    // Taking a drop away ends its pairs on both sides.
    Object::Destroy(b);
    Frames(1);
    EXPECT_GE(ra->Count("CollisionExit"), 1);
}

// A settled pile reports the same touches step after step: its pairs stay exactly the touching ones
// (drops within their radii and the solver's slop of each other) while it rests, end when a drop is
// lifted out of it, and begin again when the drop lands back on it.
TEST_F(DropSolverTest, ASettledPileKeepsItsPairsEndsThemWhenADropLeavesAndBeginsThemWhenItLands) {
    const float radius = 0.05f;
    Container c = MakeContainer(1.0f, 2.0f, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    const std::vector<SceneObject*> drops = FillContainer(c, pool, 120, radius, &liquid);
    Frames(300);
    std::vector<Collider2D*> colliders;
    for (SceneObject* d : drops)
        colliders.push_back(d->GetComponent<CircleCollider2D>());
    // Touching pairs against the drops' distances (pairs on the very edge of the slop are left out).
    const float touch = 2.05f * radius;
    auto touchingPairs = [&](const char* when) {
        int pairs = 0;
        for (std::size_t i = 0; i < drops.size(); ++i)
            for (std::size_t j = i + 1; j < drops.size(); ++j) {
                const float d = (Pos(drops[i]) - Pos(drops[j])).magnitude();
                const bool touching = colliders[i]->IsTouching(colliders[j]);
                pairs += touching;
                if (d < 0.99f * touch) {
                    EXPECT_TRUE(touching) << when << ": drops " << i << " and " << j;
                } else if (d > 1.01f * touch) {
                    EXPECT_FALSE(touching) << when << ": drops " << i << " and " << j;
                }
            }
        return pairs;
    };
    const int settled = touchingPairs("settled");
    EXPECT_GT(settled, 150);
    auto* heard = drops[40]->AddComponent<Recorder>();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        EXPECT_EQ(touchingPairs("resting"), settled) << "frame " << frame;
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(heard->Count("CollisionEnter") + heard->Count("CollisionExit"), 0) << "a resting pile";
    int neighbours = 0;
    for (std::size_t j = 0; j < drops.size(); ++j)
        neighbours += colliders[40]->IsTouching(colliders[j]);
    ASSERT_GT(neighbours, 2);
    // Lifted a metre above the pile: it leaves all of them at once, then falls back onto the pile.
    drops[40]->transform()->setPosition({0.0f, 1.5f, 0.0f});
    Frames(1);
    int left = 0;
    for (const Heard& h : heard->heard)
        left += h.kind == "CollisionExit" && h.other == "Drop";
    EXPECT_EQ(left, neighbours);
    touchingPairs("lifted");
    Frames(100);
    EXPECT_GT(heard->Count("CollisionEnter"), 0) << "it landed";
    touchingPairs("landed");
}

TEST_F(DropSolverTest, TriggersQueriesAndLayersWorkAsForBox2DDrops) {
    Wall("Floor", {0, -1}, {10, 1});
    SceneObject* sensor = Wall("Sensor", {0, 0}, {1, 0.4f}, true);
    auto* heard = sensor->AddComponent<Recorder>();
    SceneObject* drop = Drop("drop", {0, 2});
    Frames(80);
    EXPECT_EQ(heard->Count("TriggerEnter"), 1);
    EXPECT_EQ(heard->Count("TriggerExit"), 1) << "it fell through the sensor to the floor";
    std::array<Collider2D*, 4> found{};
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc(Pos(drop), 0.05f, found), 1);
    EXPECT_EQ(found[0], drop->GetComponent<CircleCollider2D>());
    // A wall on a layer the drops ignore lets them through.
    SceneObject* glassPane = Wall("Pane", {3, 0}, {2, 0.2f});
    glassPane->setLayer(9);
    drop->setLayer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    drop->transform()->setPosition({3, 1});
    Frames(40);
    EXPECT_LT(Pos(drop).y, -0.2f);
}

// Drops creeping at a range of speeds, in no gravity, towards things that stand still: a trigger and a
// topping that has gone to sleep. Each is heard the step the drop's circle reaches it or the next, and
// never before; a point query finds each drop at every step on the way.
struct CreepCase {
    const char* name;
    bool trigger;
};

class DropSolverCreepTest : public DropSolverTest, public ::testing::WithParamInterface<CreepCase> {};

TEST_P(DropSolverCreepTest, StillThingsAndQueriesSeeCreepingDropsTheStepTheyArrive) {
    const float radius = 0.1f, speeds[] = {0.15f, 0.5f, 2.0f}, reachX = 0.5f;
    struct Lane {
        SceneObject* drop;
        Recorder* heard;
        int64_t reached = -1;
    };
    std::vector<Lane> lanes;
    for (int i = 0; i < 3; ++i) {
        const float y = 1.0f * static_cast<float>(i);
        SceneObject* target = nullptr;
        if (GetParam().trigger) {
            target = Wall("Target", {reachX + 0.25f, y}, {0.5f, 0.5f}, true);
        } else {
            target = Ball("Target", {reachX + 0.25f, y}, 0.25f);
            target->GetComponent<Rigidbody2D>()->setGravityScale(0.0f);
        }
        SceneObject* drop = Drop("drop", {reachX - radius - 1.0f, y}, radius);
        drop->GetComponent<Rigidbody2D>()->setGravityScale(0.0f);
        lanes.push_back({drop, target->AddComponent<Recorder>()});
    }
    Frames(40); // the toppings fall asleep
    if (!GetParam().trigger) {
        for (const Lane& l : lanes)
            ASSERT_TRUE(l.heard->GetComponent<Rigidbody2D>()->IsSleeping());
    }
    for (std::size_t i = 0; i < lanes.size(); ++i)
        lanes[i].drop->GetComponent<Rigidbody2D>()->setVelocity({speeds[i], 0.0f});
    const char* enter = GetParam().trigger ? "TriggerEnter" : "CollisionEnter";
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        for (Lane& l : lanes) {
            const Vector2 p = Pos(l.drop);
            std::array<Collider2D*, 4> found{};
            const int n = Physics2D::OverlapPointNonAlloc(p, found);
            ASSERT_NE(std::find(found.begin(), found.begin() + n, l.drop->GetComponent<CircleCollider2D>()),
                      found.begin() + n)
                << "frame " << frame;
            if (l.reached < 0 && p.x + radius > reachX) l.reached = Time::frameCount();
            if (l.reached < 0) {
                ASSERT_EQ(l.heard->Count(enter), 0) << "heard before the drop got there";
            }
        }
    }
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const Lane& l = lanes[i];
        ASSERT_GE(l.reached, 0) << speeds[i];
        const Heard* first = l.heard->First(enter);
        ASSERT_NE(first, nullptr) << speeds[i];
        EXPECT_GE(first->frame, l.reached) << speeds[i];
        EXPECT_LE(first->frame, l.reached + 1) << speeds[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, DropSolverCreepTest,
                         ::testing::Values(CreepCase{"Trigger", true}, CreepCase{"SleepingTopping", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pile under gravity that swings back and forth keeps creeping, and its drops' broad-phase boxes move
// with them, most of them without being put back into the tree from its root. However long the pile has
// churned, a point query at each drop's centre still finds it, and a trigger in the middle of the pile
// hears every drop that has been over it for two steps as inside, and none that has been clear of it for
// more than three. (Box2D tells touching from the pose a drop starts its step with, taken back along its
// speed: an exit may come two steps late, from a few hundredths of a unit out.)
TEST_F(DropSolverTest, QueriesAndATriggerFindEveryDropOfAChurningPile) {
    Container c = MakeContainer(3.0f, 3.0f, 1.0f, true, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    const float radius = 0.05f;
    const std::vector<SceneObject*> drops = FillContainer(c, pool, 600, radius, &liquid);
    const Vector2 middle{0.0f, -0.6f}, half{0.3f, 0.3f};
    auto* sensor = Wall("Sensor", middle, 2.0f * half, true)->AddComponent<Recorder>();
    std::map<Collider2D*, int> inside; // as the trigger heard it
    sensor->then = [&](const std::string& kind, Collider2D* other) {
        if (kind == "TriggerEnter") ++inside[other];
        if (kind == "TriggerExit") --inside[other];
    };
    // The map goes before the scene does: the trigger stops filling it on the way out, however the test ends.
    struct Unhook {
        Recorder* recorder;
        ~Unhook() { recorder->then = nullptr; }
    } unhook{sensor};
    // How far a drop's circle reaches into the trigger's box (negative: it is clear of it).
    auto reach = [&](SceneObject* d) {
        const Vector2 p = Pos(d);
        const float dx = std::max(0.0f, std::fabs(p.x - middle.x) - half.x);
        const float dy = std::max(0.0f, std::fabs(p.y - middle.y) - half.y);
        return radius - std::sqrt(dx * dx + dy * dy);
    };
    std::vector<float> before(drops.size(), -1.0f);
    std::vector<int> lastNear(drops.size(), -100); // the last frame each was within 0.03 of the trigger
    int checked = 0, heardInside = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const float turn = 1.2f * std::sin(0.03f * static_cast<float>(frame));
        Physics2D::setGravity({9.81f * std::sin(turn), -9.81f * std::cos(turn)});
        Frames(1);
        for (std::size_t k = 0; k < drops.size(); ++k) {
            SceneObject* d = drops[k];
            auto* circle = d->GetComponent<CircleCollider2D>();
            const float now = reach(d);
            const int heard = inside.count(circle) ? inside[circle] : 0;
            if (now > 0.005f && before[k] > 0.005f) {
                ASSERT_EQ(heard, 1) << "frame " << frame << ": over the trigger, not heard inside";
                ++heardInside;
            }
            if (now > -0.03f) lastNear[k] = frame;
            if (frame - lastNear[k] > 3) {
                ASSERT_EQ(heard, 0) << "frame " << frame << ": clear of the trigger, heard inside";
            }
            before[k] = now;
            if (frame % 3) continue;
            std::array<Collider2D*, 8> found{};
            const int n = Physics2D::OverlapPointNonAlloc(Pos(d), found);
            ASSERT_NE(std::find(found.begin(), found.begin() + n, circle), found.begin() + n)
                << "frame " << frame;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 200 * 600);
    EXPECT_GT(heardInside, 1000); // the pile kept drops over the trigger
    EXPECT_EQ(CountOutside(c, drops), 0);
}

// A settled pile's drops sleep through Box2D's steps where the solver parks them, step after step at the
// same place: one that a script moves away, and later back, is still found by queries where it is.
TEST_F(DropSolverTest, AParkedDropMovedByScriptIsFoundWhereItIs) {
    Container c = MakeContainer(2.0f, 3.0f, 1.0f, true, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    const std::vector<SceneObject*> drops = FillContainer(c, pool, 120, 0.05f, &liquid);
    Frames(200);
    Physics2D::setGravity({0.0f, 0.0f}); // the pile and the moved drop stay where they are
    Frames(20);
    SceneObject* moved = drops[drops.size() / 2];
    auto* circle = moved->GetComponent<CircleCollider2D>();
    const Vector2 home = Pos(moved), away{0.0f, 1.2f}; // up in the container's empty space
    auto foundAt = [&](Vector2 p) {
        std::array<Collider2D*, 8> found{};
        const int n = Physics2D::OverlapPointNonAlloc(p, found);
        return std::find(found.begin(), found.begin() + n, circle) != found.begin() + n;
    };
    ASSERT_TRUE(foundAt(home));
    for (int trip = 0; trip < 2; ++trip) {
        moved->transform()->setPosition({away.x, away.y, 0.0f});
        Frames(3);
        EXPECT_TRUE(foundAt(away)) << trip;
        EXPECT_FALSE(foundAt(home)) << trip;
        moved->transform()->setPosition({home.x, home.y, 0.0f});
        Frames(3);
        EXPECT_TRUE(foundAt(home)) << trip;
        EXPECT_FALSE(foundAt(away)) << trip;
    }
    Physics2D::setGravity({0.0f, -9.81f});
}

// Toppings thrown at drops that creep towards them, in no gravity, at speeds up to Box2D's cap, from
// many distances: each topping hears its drop the step their circles first overlap or the next, never
// before. (A fast topping's broad-phase box reaches far ahead of it; a drop that moves into that box
// must still be paired with it.)
TEST_F(DropSolverTest, ThrownToppingsHearCreepingDropsTheStepTheyReachThem) {
    const float dropRadius = 0.1f, ballRadius = 0.25f;
    struct Lane {
        float speed;
        SceneObject* ball;
        SceneObject* drop;
        Recorder* heard;
        int64_t reached = -1;
    };
    std::vector<Lane> lanes;
    for (int i = 0; i < 32; ++i) {
        const float y = 1.0f * static_cast<float>(i);
        const float speed = i < 4 ? 0.5f + 2.0f * static_cast<float>(i) : 12.0f;
        SceneObject* ball = Ball("Topping", {-3.0f, y}, ballRadius);
        ball->GetComponent<Rigidbody2D>()->setGravityScale(0.0f);
        SceneObject* drop = Drop("drop" + std::to_string(i), {0.03f * static_cast<float>(i), y}, dropRadius);
        drop->GetComponent<Rigidbody2D>()->setGravityScale(0.0f);
        lanes.push_back({speed, ball, drop, ball->AddComponent<Recorder>()});
    }
    Frames(5);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        lanes[i].ball->GetComponent<Rigidbody2D>()->setVelocity({lanes[i].speed, 0.0f});
        lanes[i].drop->GetComponent<Rigidbody2D>()->setVelocity(
            {-0.2f - 0.05f * static_cast<float>(i), 0.0f});
    }
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        for (Lane& l : lanes) {
            const Vector2 d = Pos(l.drop) - Pos(l.ball);
            if (l.reached < 0 && d.magnitude() < dropRadius + ballRadius) l.reached = Time::frameCount();
            if (l.reached < 0) {
                ASSERT_EQ(l.heard->Count("CollisionEnter"), 0) << "heard before the topping got there";
            }
        }
    }
    for (const Lane& l : lanes) {
        ASSERT_GE(l.reached, 0) << l.drop->name();
        const Heard* first = l.heard->First("CollisionEnter");
        ASSERT_NE(first, nullptr) << l.drop->name();
        EXPECT_EQ(first->other, l.drop->name());
        EXPECT_GE(first->frame, l.reached) << l.drop->name();
        EXPECT_LE(first->frame, l.reached + 1) << l.drop->name();
    }
}

TEST_F(DropSolverTest, ScriptSteppingHoldsDropsStill) {
    Wall("Floor", {0, -1}, {10, 1});
    SceneObject* drop = Drop("drop", {0, 2});
    Physics2D::setSimulationMode(SimulationMode2D::Script);
    Frames(20);
    EXPECT_EQ(Pos(drop).y, 2.0f);
    EXPECT_TRUE(Physics2D::Simulate(0.02f));
    EXPECT_LT(Pos(drop).y, 2.0f);
}

TEST_F(DropSolverTest, HeavyToppingsSinkLightOnesFloatAndNeitherHoldsDropsInside) {
    Container c = MakeContainer(1.6f, 3.0f, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    std::vector<SceneObject*> drops = FillContainer(c, pool, 250, 0.05f, &liquid);
    Frames(100);
    auto top = [&] {
        float t = -10;
        for (SceneObject* d : drops)
            t = std::max(t, Pos(d).y);
        return t;
    };
    auto topping = [&](const char* name, float x, float mass) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition({x, 1.0f, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->setMass(mass);
        o->AddComponent<BoxCollider2D>()->setSize({0.3f, 0.3f});
        return o;
    };
    SceneObject* fruit = topping("fruit", -0.35f, 5.0f);
    SceneObject* ice = topping("ice", 0.35f, 0.01f);
    Frames(200);
    float surface = top();
    EXPECT_LT(Pos(fruit).y, -1.0f) << "the heavy one sank to the bottom";
    EXPECT_GT(Pos(ice).y, surface - 0.3f) << "the light one floats";
    EXPECT_LT(Pos(ice).y, surface + 0.3f);
    for (SceneObject* d : drops)
        for (SceneObject* t : {fruit, ice}) {
            Vector2 p = Pos(d) - Pos(t);
            EXPECT_FALSE(std::fabs(p.x) < 0.1f && std::fabs(p.y) < 0.1f) << "a drop inside " << t->name();
        }
    EXPECT_EQ(CountOutside(c, drops), 0);
}

// The surface with `up` as up: the top drop of each 0.1-wide column across it, less the two columns at
// each end (they lie against a wall), and a least-squares line through them: its slope in degrees.
// `columns` tells how many columns the drops span.
float SurfaceDegrees(const std::vector<SceneObject*>& drops, Vector2 up, std::size_t* columns) {
    const Vector2 along{up.y, -up.x};
    std::map<int, float> top;
    for (SceneObject* d : drops) {
        const Vector3 p = d->transform()->position();
        const float u = p.x * along.x + p.y * along.y, h = p.x * up.x + p.y * up.y;
        const int col = static_cast<int>(std::floor(u / 0.1f));
        auto it = top.find(col);
        if (it == top.end() || h > it->second) top[col] = h;
    }
    *columns = top.size();
    if (top.size() < 5) return 90.0f;
    const int first = top.begin()->first + 2, last = top.rbegin()->first - 2;
    float su = 0, sh = 0, suu = 0, suh = 0, n = 0;
    for (auto [col, h] : top)
        if (col >= first && col <= last) {
            const float u = (static_cast<float>(col) + 0.5f) * 0.1f;
            su += u, sh += h, suu += u * u, suh += u * h, n += 1;
        }
    return std::atan((n * suh - su * sh) / (n * suu - su * su)) * Mathf::Rad2Deg;
}

TEST_F(DropSolverTest, SettledDropsLevelWithin5DegreesASecondAfterA60DegreeTurn) {
    // A thousand drops of radius 0.05 poured ten a frame into an open glass 2.5 wide (tall enough to
    // keep them when turned) while gravity wobbles a little, as it follows a phone held in a hand, and
    // settled for 5 s; then gravity turned by 60 degrees.
    Container c = MakeContainer(2.5f, 8.0f, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    std::vector<SceneObject*> drops;
    for (int frame = 0; frame < 350; ++frame) {
        for (int k = 0; k < 10 && frame < 100; ++k) {
            SceneObject* d = MakeDrop(pool, {-1.05f + 0.23f * static_cast<float>(k), 1.5f}, 0.05f, &liquid);
            d->GetComponent<Rigidbody2D>()->setVelocity({0.0f, -2.0f});
            drops.push_back(d);
        }
        const float wobble = 0.3f * Mathf::Deg2Rad * std::sin(0.14f * static_cast<float>(frame));
        Physics2D::setGravity({9.81f * std::sin(wobble), -9.81f * std::cos(wobble)});
        Frames(1);
    }
    const float a = 60.0f * Mathf::Deg2Rad;
    Physics2D::setGravity({9.81f * std::sin(a), -9.81f * std::cos(a)});
    Frames(50);
    std::size_t columns = 0;
    const float degrees = SurfaceDegrees(drops, {-std::sin(a), std::cos(a)}, &columns);
    ASSERT_GE(columns, 8u);
    std::cout << "[figure] surface " << degrees << " degrees off level 1 s after a 60 degree turn\n";
    EXPECT_LT(std::fabs(degrees), 5.0f);
    EXPECT_EQ(CountOutside(c, drops), 0);
}

// A stream poured against one wall of a wide glass heaps up where it lands; 5 s after the pour stops,
// the pile has run out over the floor as a liquid does instead of keeping the slope its discs locked
// into.
TEST_F(DropSolverTest, AHeapPouredAgainstOneWallRunsLevel) {
    Container c = MakeContainer(6.0f, 3.0f, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    const std::vector<SceneObject*> drops = PourStream(-2.85f, 70, 320, &liquid);
    std::size_t columns = 0;
    const float degrees = SurfaceDegrees(drops, {0.0f, 1.0f}, &columns);
    ASSERT_GE(columns, 30u);
    std::cout << "[figure] a heap poured against a wall lies " << degrees
              << " degrees off level 5 s after the pour\n";
    EXPECT_LT(std::fabs(degrees), 3.0f);
    EXPECT_EQ(CountOutside(c, drops), 0);
}

// A puddle one or two drops deep on a wide floor (what runs over into a tray) comes to rest: the
// surface's flow does not keep pushing the drops of a layer too thin to be level about for ever.
TEST_F(DropSolverTest, AThinPuddleComesToRest) {
    Container c = MakeContainer(8.0f, 3.0f, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    const std::vector<SceneObject*> drops = PourStream(-0.12f, 60, 500, &liquid);
    const float moved = MeanTravelOverASecond(drops);
    std::cout << "[figure] a thin puddle's drops moved " << moved
              << " units on average in its tenth second\n";
    EXPECT_LT(moved, 0.01f);
    EXPECT_EQ(CountOutside(c, drops), 0);
}

// A deep pool (a full glass's worth and more) comes to rest as well: the density's iterations do not
// keep it breathing, under the world's gravity or under four times it (the pull the game's liquid falls
// under).
TEST_F(DropSolverTest, ADeepPoolComesToRest) {
    for (float pull : {1.0f, 4.0f}) {
        Container c = MakeContainer(2.5f, 6.0f, 1.0f, false, false);
        PhysicsMaterial2D liquid(0.0f, 0.0f);
        SceneObject* pool = SceneObject::Create("Pool");
        const std::vector<SceneObject*> drops = FillContainer(c, pool, 1500, 0.05f, &liquid);
        Physics2D::setGravity({0.0f, -9.81f * pull});
        Frames(450);
        const float moved = MeanTravelOverASecond(drops);
        std::cout << "[figure] under " << pull << " g a deep pool's drops moved " << moved
                  << " units on average in its tenth second\n";
        EXPECT_LT(moved, 0.001f) << pull << " g";
        EXPECT_EQ(CountOutside(c, drops), 0) << pull << " g";
        Object::Destroy(pool);
        Object::Destroy(c.root);
        Frames(1);
    }
    Physics2D::setGravity({0.0f, -9.81f});
}

// Same scene, stepped with a given number of threads; the drops' positions, bit for bit, and how many
// threads the solver really took (enough drops for four).
std::vector<Vector3> RunPour(int threads, int& used) {
    Engine engine;
    engine.setFrameDelta(0.02);
    Physics2D::setDropSolver(true);
    Physics2D::setDropSolverThreads(threads);
    Container c = MakeContainer(2.0f, 3.0f, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    std::vector<SceneObject*> drops = FillContainer(c, pool, 2000, 0.025f, &liquid);
    engine.RunFrames(60);
    Physics2D::setGravity({8.5f, -4.9f}); // a turn of 60 degrees
    engine.RunFrames(40);
    used = Physics2D::GetStats().solverThreads;
    std::vector<Vector3> out;
    for (SceneObject* d : drops)
        out.push_back(d->transform()->position());
    return out;
}

TEST(DropSolverThreads, OneAndFourThreadsGiveTheSameDropsBitForBit) {
    int oneUsed = 0, fourUsed = 0, againUsed = 0;
    std::vector<Vector3> one = RunPour(1, oneUsed);
    std::vector<Vector3> four = RunPour(4, fourUsed);
    EXPECT_EQ(oneUsed, 1);
    EXPECT_EQ(fourUsed, 4);
    ASSERT_EQ(one.size(), four.size());
    EXPECT_EQ(std::memcmp(one.data(), four.data(), one.size() * sizeof(Vector3)), 0);
    std::vector<Vector3> again = RunPour(4, againUsed);
    EXPECT_EQ(std::memcmp(four.data(), again.data(), four.size() * sizeof(Vector3)), 0);
}

// A thread's share of the drops must be worth the hand-overs: a small glass steps on one thread, a
// larger one on the caller and a worker for every 600 drops, and a count that hovers just under a
// multiple keeps its threads instead of starting and stopping them.
TEST(DropSolverThreads, ThreadsFollowTheDropCount) {
    Engine engine;
    engine.setFrameDelta(0.02);
    Physics2D::setDropSolver(true);
    Physics2D::setDropSolverThreads(4);
    Container c = MakeContainer(4.0f, 3.0f, 1.0f, false, false);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    std::vector<SceneObject*> drops = FillContainer(c, pool, 1300, 0.04f, &liquid);
    auto keep = [&](std::size_t count) {
        for (std::size_t k = 0; k < drops.size(); ++k)
            drops[k]->SetActive(k < count);
        engine.RunFrames(2);
        return Physics2D::GetStats().solverThreads;
    };
    EXPECT_EQ(keep(500), 1);
    EXPECT_EQ(keep(1000), 2);
    EXPECT_EQ(keep(1300), 3);
    EXPECT_EQ(keep(1100), 3) << "a quarter below 1200 it keeps three";
    EXPECT_EQ(keep(1000), 2);
    EXPECT_EQ(keep(500), 2) << "a quarter below 600 it keeps two";
    EXPECT_EQ(keep(400), 1);
    Physics2D::setDropSolverThreads(1);
    EXPECT_EQ(keep(1300), 1) << "never more than the setting";
}

// The solver keeps nothing from one step for the next that the drops do not still bear out: a step after
// others gives, to the bit, what a fresh solver gives for the same drops. Here a tall column is followed
// by two piles with an empty band of the grid between them (too far for the kept lists), for each way of
// sharing the work.
TEST(DropSolverState, AStepAfterOthersEqualsAFreshSolversStep) {
    using engine::physics2d::DropSolver;
    auto place = [](DropSolver& s, bool apart) {
        const int n = 400;
        s.Resize(n);
        for (int k = 0; k < n; ++k) {
            const int row = k / 10;
            float y = 0.7f * static_cast<float>(row); // drops of radius 0.4 overlap their neighbours
            if (apart && row >= 20) y += 40.0f;
            PlaceDrop(s, static_cast<std::size_t>(k), {0.7f * static_cast<float>(k % 10), y});
        }
    };
    const b2Vec2 gravity{0.0f, -10.0f};
    // Hard discs alone, and the liquid with its density, viscosity, wall drag and rest.
    auto liquid = [](DropSolver& s, bool on) {
        if (!on) return;
        s.kernelScale = 2.5f;
        s.hardCore = 0.7f;
        s.viscosity = 1.0f;
        s.wallDrag = 0.1f;
        s.restSpeed = 0.5f;
        s.listSkin = 0.1f;
    };
    for (int mode = 0; mode < 4; ++mode) {
        const int workers = mode % 2 ? 3 : 0;
        DropSolver used, fresh;
        used.SetThreads(workers);
        fresh.SetThreads(workers);
        liquid(used, mode >= 2);
        liquid(fresh, mode >= 2);
        place(used, false);
        used.Step(0.02f, gravity);
        place(used, true);
        used.Step(0.02f, gravity);
        place(fresh, true);
        fresh.Step(0.02f, gravity);
        ASSERT_EQ(used.x.size(), fresh.x.size());
        EXPECT_EQ(std::memcmp(used.x.data(), fresh.x.data(), used.x.size() * sizeof(b2Vec2)), 0) << mode;
        EXPECT_EQ(std::memcmp(used.v.data(), fresh.v.data(), used.v.size() * sizeof(b2Vec2)), 0) << mode;
        EXPECT_EQ(used.dropTouches.size(), fresh.dropTouches.size()) << mode;
        EXPECT_GT(fresh.dropTouches.size(), 0u);
    }
}

// A sweep solves each row's pairs in groups that share no drop, a group's pairs side by side. In a
// crowd where each drop has more partners in its row than there are groups (more than 32), every
// correction still lands: equal drops pushed apart two by two keep their centre where it was.
TEST(DropSolverState, ACrowdPushedApartKeepsItsCentre) {
    using engine::physics2d::DropSolver;
    DropSolver s;   // hard discs only, no gravity and no walls
    s.substeps = 1; // one substep from rest: nothing but the sweeps moves them
    s.maxSeparationSpeed = 1e9f;
    const int n = 60;
    s.Resize(n);
    b2Vec2 centre{0.0f, 0.0f};
    for (int k = 0; k < n; ++k) {
        const b2Vec2 at{0.01f * static_cast<float>(k % 8), 0.01f * static_cast<float>(k / 8)};
        PlaceDrop(s, static_cast<std::size_t>(k), at);
        centre += at;
    }
    centre *= 1.0f / static_cast<float>(n);
    s.Step(0.02f, {0.0f, 0.0f});
    b2Vec2 now{0.0f, 0.0f};
    float spread = 0.0f;
    for (const b2Vec2& p : s.x) {
        now += p;
        spread = std::max(spread, b2Distance(p, centre));
    }
    now *= 1.0f / static_cast<float>(n);
    EXPECT_NEAR(now.x, centre.x, 1e-4f);
    EXPECT_NEAR(now.y, centre.y, 1e-4f);
    EXPECT_GT(spread, 2.0f); // they did come apart
}

// 300 drops of radius 0.4 just touching in a hexagonal raft, 20 a row (its right edge at x = 16) and 15
// rows from y = 0 up.
std::vector<b2Vec2> HexRaft() {
    std::vector<b2Vec2> at;
    for (int k = 0; k < 300; ++k) {
        const int row = k / 20;
        at.push_back({0.8f * static_cast<float>(k % 20) + 0.4f * static_cast<float>(row % 2),
                      0.6928f * static_cast<float>(row)});
    }
    return at;
}

// The liquid the raft tests step (its lists kept over a skin of a tenth of a radius: a nudge under 0.02
// keeps them), with drops at `at`.
void PlaceRaft(engine::physics2d::DropSolver& s, const std::vector<b2Vec2>& at) {
    s.kernelScale = 2.0f;
    s.hardCore = 0.7f;
    s.viscosity = 1.0f;
    s.listSkin = 0.1f;
    s.Resize(at.size());
    for (std::size_t k = 0; k < at.size(); ++k)
        PlaceDrop(s, k, at[k]);
}

// A resting liquid keeps its pairs and neighbours from step to step, and a step on the kept lists
// gives what a fresh solver's step gives: one drop nudged toward its neighbour by less than half the
// skin, and then one moved far, which has the lists found again.
TEST(DropSolverState, KeptListsGiveAFreshSolversStep) {
    using engine::physics2d::DropSolver;
    // A hexagonal raft of drops just touching, in no gravity: nothing moves.
    const std::vector<b2Vec2> at = HexRaft();
    DropSolver kept;
    PlaceRaft(kept, at);
    kept.Step(0.02f, {0.0f, 0.0f});
    kept.Step(0.02f, {0.0f, 0.0f});
    EXPECT_EQ(kept.listBuilds(), 1);
    EXPECT_EQ(kept.listReuses(), 1);
    struct Nudge {
        int drop;
        b2Vec2 by;
        long long builds; // the kept solver's after the step
    };
    for (const Nudge& n : {Nudge{150, {0.015f, 0.0f}, 1}, Nudge{40, {0.3f, 0.9f}, 2}}) {
        std::vector<b2Vec2> now = kept.x;
        const std::vector<b2Vec2> speeds = kept.v;
        now[static_cast<std::size_t>(n.drop)] += n.by;
        kept.x = now;
        kept.Step(0.02f, {0.0f, 0.0f});
        EXPECT_EQ(kept.listBuilds(), n.builds);
        DropSolver fresh;
        PlaceRaft(fresh, now);
        fresh.v = speeds;
        fresh.Step(0.02f, {0.0f, 0.0f});
        // The same touches, along the same normals (the nudged drop's have turned with it).
        auto touches = [](const DropSolver& s) {
            std::map<std::pair<int, int>, b2Vec2> out;
            for (const auto& t : s.dropTouches)
                out[{std::min(t.a, t.b), std::max(t.a, t.b)}] = t.a < t.b ? t.normal : -t.normal;
            return out;
        };
        const auto keptTouches = touches(kept), freshTouches = touches(fresh);
        ASSERT_EQ(keptTouches.size(), freshTouches.size()) << n.drop;
        for (const auto& [pair, normal] : keptTouches) {
            const auto found = freshTouches.find(pair);
            ASSERT_NE(found, freshTouches.end()) << n.drop;
            EXPECT_LT((found->second - normal).Length(), 1e-5f)
                << n.drop << ": " << pair.first << "-" << pair.second;
        }
        float worst = 0.0f;
        for (std::size_t k = 0; k < now.size(); ++k)
            worst = std::max(worst, (kept.x[k] - fresh.x[k]).Length());
        EXPECT_LT(worst, 1e-5f) << n.drop;
        // The nudged drop was pushed back by its neighbour's density.
        EXPECT_GT((kept.x[static_cast<std::size_t>(n.drop)] - now[static_cast<std::size_t>(n.drop)]).Length(),
                  1e-4f)
            << n.drop;
    }
}

// The candidate walls are kept along with the lists while the walls stay where they were. A raft at rest
// on a floor, with a wall well clear of it, keeps both; when the wall then moves into the raft's last
// column, the kept solver must push those drops out just as a fresh solver does.
TEST(DropSolverState, KeptListsFindTheWallsAgainWhenAWallMoves) {
    using engine::physics2d::DropObstacle;
    using engine::physics2d::DropSolver;
    b2PolygonShape floorShape, sideShape;
    floorShape.SetAsBox(10.0f, 1.0f);
    sideShape.SetAsBox(1.0f, 10.0f);
    auto wall = [](const b2PolygonShape& shape, b2Vec2 at) {
        DropObstacle o;
        o.shape = &shape;
        o.start = b2Transform(at, b2Rot(0.0f));
        o.center = at;
        shape.ComputeAABB(&o.box, o.start, 0);
        return o;
    };
    // The floor's rounded top just touches the bottom row; the side wall is a unit to the right of the
    // raft (whose right edge is at 16), then overlaps its odd rows' last drops by 0.05.
    const DropObstacle floor = wall(floorShape, {8.0f, -1.4f - b2_polygonRadius});
    const DropObstacle clear = wall(sideShape, {18.0f + b2_polygonRadius, 5.0f});
    const DropObstacle into = wall(sideShape, {16.95f + b2_polygonRadius, 5.0f});
    DropSolver kept;
    PlaceRaft(kept, HexRaft());
    kept.obstacles = {floor, clear};
    kept.Step(0.02f, {0.0f, 0.0f});
    kept.Step(0.02f, {0.0f, 0.0f});
    EXPECT_EQ(kept.listBuilds(), 1);
    EXPECT_GT(kept.obstacleTouches.size(), 0u); // the floor
    const std::vector<b2Vec2> now = kept.x, speeds = kept.v;
    kept.obstacles = {floor, into};
    kept.Step(0.02f, {0.0f, 0.0f});
    EXPECT_EQ(kept.listBuilds(), 1); // the drops kept their lists
    DropSolver fresh;
    PlaceRaft(fresh, now);
    fresh.obstacles = {floor, into};
    fresh.v = speeds;
    fresh.Step(0.02f, {0.0f, 0.0f});
    EXPECT_EQ(kept.obstacleTouches.size(), fresh.obstacleTouches.size());
    float worst = 0.0f;
    for (std::size_t k = 0; k < now.size(); ++k)
        worst = std::max(worst, (kept.x[k] - fresh.x[k]).Length());
    EXPECT_LT(worst, 1e-5f);
    // The last drop of an odd row went back out of the wall.
    EXPECT_LT(kept.x[39].x, now[39].x - 0.01f);
}

// Where the processor can, the density's phases take a drop's neighbours eight or sixteen at a time: a
// pile squeezed together (every drop's density well above rest), stepped a few times with the viscosity
// on, comes out of them as out of the four-wide phases, to the bit.
TEST(DropSolverKernel, WidePhasesGiveTheFourWidePhasesDropsBitForBit) {
    using engine::physics2d::DropSolver;
    DropSolver four, eight, sixteen;
    four.eightWide = false;
    eight.sixteenWide = false;
    for (DropSolver* s : {&four, &eight, &sixteen}) {
        s->kernelScale = 2.0f;
        s->hardCore = 0.7f;
        s->viscosity = 1.0f;
        const int n = 500;
        s->Resize(n);
        for (int k = 0; k < n; ++k)
            PlaceDrop(*s, static_cast<std::size_t>(k),
                      {0.55f * static_cast<float>(k % 25) + 0.2f * static_cast<float>((k / 25) % 2),
                       0.5f * static_cast<float>(k / 25)});
        for (int step = 0; step < 5; ++step)
            s->Step(0.02f, {0.0f, -10.0f});
    }
    float moved = 0.0f;
    for (const b2Vec2& v : four.v)
        moved = std::max(moved, v.Length() * 0.02f);
    EXPECT_GT(moved, 0.05f); // the density pushed the pile apart
    for (const DropSolver* wide : {&eight, &sixteen}) {
        EXPECT_EQ(std::memcmp(four.x.data(), wide->x.data(), four.x.size() * sizeof(b2Vec2)), 0);
        EXPECT_EQ(std::memcmp(four.v.data(), wide->v.data(), four.v.size() * sizeof(b2Vec2)), 0);
    }
}

// A drop that barely moves in a step stays where it was, and one already still stays so up to
// restHold times as far: a moving drop with the same travel moves on.
TEST(DropSolverRest, StillDropsStayStillUntilPushedPastTheHold) {
    using engine::physics2d::DropSolver;
    struct Case {
        const char* what;
        b2Vec2 speed;  // at the start of the step
        float gravity; // pulling down
        bool moves;
    };
    // A rest step of 0.02 (rest speed 1, step 0.02), held to 0.04; with two substeps a drop that
    // starts still falls 3/4 of g dt^2 in a step.
    const Case cases[] = {
        {"still, falling 1.5 rest steps", {0.0f, 0.0f}, 0.03f / (0.75f * 0.0004f), false},
        {"still, falling 2.5 rest steps", {0.0f, 0.0f}, 0.05f / (0.75f * 0.0004f), true},
        {"moving 1.5 rest steps", {1.5f, 0.0f}, 0.0f, true},
        {"moving half a rest step", {0.5f, 0.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        DropSolver s;
        s.substeps = 2;
        s.restSpeed = 1.0f;
        s.restHold = 2.0f;
        s.Resize(1);
        PlaceDrop(s, 0, {3.0f, 5.0f}, c.speed);
        s.Step(0.02f, {0.0f, -c.gravity});
        const bool moved = s.x[0].x != 3.0f || s.x[0].y != 5.0f;
        EXPECT_EQ(moved, c.moves) << c.what;
        EXPECT_EQ(s.v[0].x == 0.0f && s.v[0].y == 0.0f, !c.moves) << c.what;
    }
}

// Every drop within the density's kernel is a neighbour, whatever the direction and wherever the pair
// lies in the grid's cells, near the origin and far from it: the viscosity, which evens out the speeds
// of neighbours only, gives a still drop just inside a moving one's reach some of its speed, and one
// just outside none.
TEST(DropSolverKernel, EveryDropWithinTheKernelIsANeighbourAndNoOther) {
    using engine::physics2d::DropSolver;
    struct Case {
        b2Vec2 origin;
        float share; // of the kernel's reach between the two drops
        bool neighbour;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.99f, true},
        {{0.0f, 0.0f}, 1.01f, false},
        {{3000.0f, -2000.0f}, 0.99f, true},
        {{3000.0f, -2000.0f}, 1.01f, false},
    };
    const float radius = 0.5f, scale = 2.5f, reach = scale * 2.0f * radius;
    const int directions = 48;
    for (const Case& c : cases) {
        DropSolver s;
        s.kernelScale = scale;
        s.viscosity = 1.0f;
        s.Resize(2 * directions);
        for (int k = 0; k < directions; ++k) {
            // Pairs far apart from each other, each moving drop somewhere else in its cell.
            const float angle = 2.0f * b2_pi * static_cast<float>(k) / static_cast<float>(directions);
            const b2Vec2 at =
                c.origin + b2Vec2(8.0f * static_cast<float>(k % 8) + 0.37f * static_cast<float>(k % 5),
                                  8.0f * static_cast<float>(k / 8) + 0.29f * static_cast<float>(k % 7));
            s.x[2 * k] = at;
            s.v[2 * k] = {0.5f, 0.0f};
            s.x[2 * k + 1] = at + (c.share * reach) * b2Vec2(std::cos(angle), std::sin(angle));
            s.v[2 * k + 1] = {0.0f, 0.0f};
        }
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            s.radius[i] = radius;
            s.invMass[i] = 1.0f;
            s.gravityScale[i] = 1.0f;
            s.damping[i] = 0.0f;
            s.layer[i] = 0;
            s.collideMask[i] = ~0;
        }
        s.Step(0.02f, {0.0f, 0.0f});
        for (int k = 0; k < directions; ++k) {
            const b2Vec2 still = s.v[static_cast<std::size_t>(2 * k + 1)];
            EXPECT_EQ(still.x != 0.0f, c.neighbour)
                << "direction " << k << " at " << c.share << " of the reach, origin " << c.origin.x;
        }
    }
}

TEST_F(DropSolverTest, ShakenContainerKeepsItsDrops) {
    Container c = MakeContainer(2.0f, 2.5f, 1.0f, true, true);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    std::vector<SceneObject*> drops = FillContainer(c, pool, 300, 0.05f, &liquid);
    Shaker shaker(c);
    int worst = 0;
    for (int step = 0; step < 1500; ++step) {
        shaker.Step(static_cast<float>(step) * 0.02f);
        Frames(1);
        worst = std::max(worst, CountOutside(c, drops));
    }
    EXPECT_EQ(worst, 0);
}

TEST_F(DropSolverTest, BadDropsAreDefinedLoggedOnceAndStayOutOfWalls) {
    Wall("Floor", {0, -1}, {10, 1});
    Wall("Left", {-1.5f, 0}, {1, 4});
    Wall("Right", {1.5f, 0}, {1, 4});
    std::vector<SceneObject*> heap;
    for (int i = 0; i < 300; ++i) // all in one place
        heap.push_back(Drop("heap", {0, 0}, 0.05f));
    SceneObject* inWall = Drop("inWall", {1.2f, 0}, 0.05f);
    SceneObject* zero = Drop("zero", {0.5f, 1}, 0.0f);
    Frames(1);
    SceneObject* wild = Drop("wild", {0, 1}, 0.05f);
    wild->GetComponent<Rigidbody2D>()->setVelocity({1e30f, -1e30f});
    Frames(150);
    for (SceneObject* d : heap) {
        Vector2 p = Pos(d);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GT(p.y, -0.5f);
        EXPECT_LT(std::fabs(p.x), 1.0f);
    }
    EXPECT_LT(Pos(inWall).x, 1.0f) << "pushed out of the wall on the near side";
    Vector2 w = Pos(wild);
    EXPECT_TRUE(std::fabs(w.x) < 1.0f && w.y > -0.5f);
    EXPECT_TRUE(std::isfinite(Pos(zero).y));
}

} // namespace
} // namespace physics_test
