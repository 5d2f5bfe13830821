// The liquid flows in every glass: 2 s after gravity turns by 60 degrees (the coupe: 20) its surface is
// within 10 degrees of level (a line fitted to the top drops), and with the glass turned past its rim it all
// runs out, reaches the ground zone and goes back to its pool. As a liquid: every single pour (80, 110,
// 140 drops and brim-full) within 5 degrees of level 1 s after the turn and 3 degrees after 2 s, a settled
// surface without steps of more than two drops between neighbouring columns, and a pour into a brim-full
// glass running over its sides instead of heaping above the rim. The pours and readings are
// GlassLiquidWorld.h's, the same the liquid benchmark reports (bench_liquid glasses).
#include <algorithm>
#include <iostream>

#include "GlassTestSupport.h"
#include "app/RimSpill.h"
#include "support/DropTravel.h"

using namespace glass_test;

namespace {

class GlassFlowTest : public GlassWorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { BuildWorld(); }
};

std::string GlassName(const ::testing::TestParamInfo<int>& info) {
    return "Glass_" + std::to_string(info.param);
}

} // namespace

TEST_P(GlassFlowTest, SurfaceLevelsWithin10DegreesTwoSecondsAfterATurn) {
    const int index = GetParam();
    const app::GlassShape& g = app::GlassShapes()[index];
    Show(static_cast<TypeGlass>(index));
    const float turn = kTurnDegrees[index];
    // A quarter to a half of what the glass holds at the brim, each poured upright and settled, then
    // gravity turned; the surface is read over the last quarter second of the 2 s (a pile of drops
    // jiggles) and the median of the three pours is the figure.
    std::vector<float> angles;
    for (int drops : {80, 110, 140}) {
        Physics2D::setGravity({0, -kGravity});
        Brimflow_Spawner* e = PourAndSettle(g, drops);
        TurnGravity(turn);
        Frames(105);
        float sum = 0;
        for (int i = 0; i < 5; ++i) {
            Frames(3);
            sum += SurfaceAngle(g, turn);
        }
        angles.push_back(sum / 5);
        Clear(e);
    }
    std::sort(angles.begin(), angles.end());
    const float angle = angles[1];
    std::cout << "[figure] Glass_" << index << " (" << g.name << "): surface " << angle
              << " degrees off level 2 s after a " << turn << " degree turn (pours: " << angles[0] << ", "
              << angles[1] << ", " << angles[2] << ")\n";
    RecordProperty("level_degrees", std::to_string(angle));
    EXPECT_LT(std::abs(angle), 10.0f);
}

TEST_P(GlassFlowTest, TurnedPastItsRimTheGlassEmptiesIntoTheGroundZone) {
    const int index = GetParam();
    const app::GlassShape& g = app::GlassShapes()[index];
    Show(static_cast<TypeGlass>(index));
    Brimflow_Spawner* e = PourAndSettle(g, 200);
    ASSERT_GT(DropsInCavity(g), 150);
    // Drinking: the phone turned past horizontal, the liquid runs out over the rim.
    TurnGravity(120.0f);
    int frames = 0;
    while (frames < 60 * 15 && !ActiveDrops().empty()) {
        Frames(30);
        frames += 30;
    }
    std::cout << "[figure] Glass_" << index << " (" << g.name << "): empty " << frames / 60.0f
              << " s after turning past the rim\n";
    EXPECT_TRUE(ActiveDrops().empty()) << ActiveDrops().size() << " drops still in play";
    EXPECT_EQ(DropsInCavity(g), 0);
    // Every drop is back in its pool and can be poured again.
    int idle = 0;
    for (const auto& d : e->WaterDropsObjects)
        idle += d && !d->Active();
    EXPECT_EQ(idle, 1000);
}

// Every pour, the brim-full one too (still running over its lip 1 s after the turn): bench_liquid
// glasses prints every pour's figure.
TEST_P(GlassFlowTest, EveryPourLevelsWithin5DegreesAfter1sAnd3DegreesAfter2s) {
    const int index = GetParam();
    Show(static_cast<TypeGlass>(index));
    for (int amount : kPourAmounts) {
        const TurnReading r = PourTurnAndRead(index, amount);
        std::cout << "[figure] Glass_" << index << " (" << app::GlassShapes()[index].name << ") "
                  << AmountName(amount) << ": " << r.angle1s << " degrees off level 1 s after the turn, "
                  << r.angle2s << " after 2 s\n";
        EXPECT_LT(std::abs(r.angle1s), 5.0f) << AmountName(amount);
        EXPECT_LT(std::abs(r.angle2s), 3.0f) << AmountName(amount);
    }
}

// Every pour settled upright has a clean surface: no step between neighbouring drop-wide columns of
// more than two drops.
TEST_P(GlassFlowTest, TheSettledSurfaceStepsAtMostTwoDropsBetweenColumns) {
    const int index = GetParam();
    Show(static_cast<TypeGlass>(index));
    // The same pours as the level check's (the surface is read upright, before the turn).
    for (int amount : kPourAmounts) {
        const TurnReading r = PourTurnAndRead(index, amount);
        std::cout << "[figure] Glass_" << index << " (" << app::GlassShapes()[index].name << ") "
                  << AmountName(amount) << ": surface step " << r.stepDiameters << " drop diameters\n";
        EXPECT_LE(r.stepDiameters, 2.0f) << AmountName(amount);
    }
}

// Poured into when brim-full, the glass runs over its sides: 1 s after the pour, no drop stands more
// than a drop above the rim (on its own, the liquid's surface heaps two to three drops there and drains
// only slowly).
TEST_P(GlassFlowTest, APourIntoABrimFullGlassRunsOverWithoutAHeap) {
    const int index = GetParam();
    Show(static_cast<TypeGlass>(index));
    const float heap = OverflowHeap(index);
    std::cout << "[figure] Glass_" << index << " (" << app::GlassShapes()[index].name << "): " << heap
              << " drop diameters above the rim 1 s after a 2 s pour into the brim-full glass\n";
    EXPECT_LE(heap, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryGlass, GlassFlowTest, ::testing::Range(0, 11), GlassName);

// A glass standing in a tray that has run full to above its rim: the liquid over the rim is the tray's,
// not a heap to spill, and it comes to rest with the rest of the tray (pushed off the rim for ever, it
// would keep the whole tray stirring).
TEST_F(GlassFlowTest, AGlassStandingInLiquidAboveItsRimComesToRest) {
    const app::GlassShape& g = app::GlassShapes()[7];
    Show(TypeGlass::Glass_7);
    struct Wall {
        Vector2 at, size;
    };
    for (const Wall& w : {Wall{{0, -3.3f}, {6.2f, 0.6f}}, Wall{{-2.9f, 1.0f}, {0.6f, 9.2f}},
                          Wall{{2.9f, 1.0f}, {0.6f, 9.2f}}}) {
        SceneObject* o = SceneObject::Create("Tray", rig.world);
        o->transform()->setPosition({w.at.x, w.at.y, 0});
        o->AddComponent<BoxCollider2D>()->setSize(w.size);
    }
    // Four streams, as a four-colour game pours, until all their drops are out; then 6 s to settle.
    for (int k = 0; k < 4; ++k) {
        Brimflow_Spawner* e = MakeEmitter(g.centreX + 0.3f * (k - 1.5f), 250, "Emitter" + std::to_string(k));
        e->SetupParticles(false);
        e->Spawn();
    }
    for (int frames = 0; frames < 60 * 20 && ActiveDrops().size() < 1000; ++frames)
        Frames(1);
    Frames(60 * 6);
    std::vector<MetaballParticleClass*> drops = ActiveDrops();
    float top = -1e9f;
    for (MetaballParticleClass* d : drops)
        top = std::max(top, d->transform()->position().y);
    ASSERT_GT(top, g.inner.back().y + 0.5f) << "the tray's liquid does not reach over the rim";
    const float moved = MeanTravel(drops, [&] { Frames(60); });
    std::cout << "[figure] the tray's drops moved " << moved
              << " units on average over a second, 6 s after the pour\n";
    EXPECT_LT(moved, 0.002f);
}

// The rim spill leaves a side alone while the glass stands in liquid there: found by drops at rest
// beside the wall at the rim's height, it holds while drops lie there at all, stirred or not (a push
// stirs them, and counting them as a spill then would keep the pushes going), and ends when none do.
TEST_F(GlassFlowTest, ASideStandingInLiquidStaysSoWhileTheLiquidBesideItIsStirred) {
    const app::GlassShape& g = app::GlassShapes()[7];
    GlassBase* glass = Show(TypeGlass::Glass_7);
    ASSERT_NE(glass, nullptr);
    Transform* frame = glass->transform();
    auto* spill = glass->gameObject()->GetComponent<app::RimSpill>();
    ASSERT_NE(spill, nullptr);
    const app::GlassProfilePoint rim = g.inner.back();
    const float d = 2.0f * app::kDropRadius;
    auto drop = [&](const std::string& name) {
        SceneObject* o = SceneObject::Create(name, rig.world);
        o->setLayer(app::kDropLayer);
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->setRadius(0.5f * d);
        return rb;
    };
    auto at = [&](float x, float y) {
        const Vector3 p = frame->TransformPoint({x, y, 0});
        return Vector2{p.x, p.y};
    };
    // One drop standing a drop over the right half of the rim line, three beside the right wall.
    Rigidbody2D* over = drop("Over");
    std::vector<Rigidbody2D*> beside;
    for (int k = 0; k < 3; ++k)
        beside.push_back(drop("Beside" + std::to_string(k)));
    const float out = rim.halfWidth + app::kGlassWallThickness + d;
    auto place = [&](Vector2 besideSpeed, bool besideThere) {
        const Vector2 o = at(g.centreX + 0.5f * rim.halfWidth, rim.y + d);
        over->transform()->setPosition({o.x, o.y, 0});
        over->setVelocity({0, 0});
        for (int k = 0; k < 3; ++k) {
            const Vector2 p =
                besideThere ? at(g.centreX + out + 0.3f * d * static_cast<float>(k - 1), rim.y + 0.5f * d)
                            : at(g.centreX + out, rim.y - 20.0f);
            beside[static_cast<std::size_t>(k)]->transform()->setPosition({p.x, p.y, 0});
            beside[static_cast<std::size_t>(k)]->setVelocity(besideSpeed);
        }
    };
    const struct {
        const char* what;
        Vector2 besideSpeed;
        bool besideThere, pushed;
    } cases[] = {
        {"liquid at rest beside the wall", {0, 0}, true, false},
        {"the same liquid stirred", {0.6f, 0.2f}, true, false},
        {"nothing beside the wall any more", {0, 0}, false, true},
        {"drops beside it again, but stirred: a spill running off", {0.6f, 0.2f}, true, true},
    };
    for (const auto& c : cases) {
        place(c.besideSpeed, c.besideThere);
        Physics2D::SyncTransforms(); // the spill's queries see the drops where they were put
        spill->FixedUpdate();
        const Vector2 v = over->velocity();
        // Pushed outward along the rim line: to the right, by about half a unit a second in a frame.
        EXPECT_EQ(v.x > 0.05f, c.pushed) << c.what << ": the drop over the rim moves at " << v.x;
    }
}
