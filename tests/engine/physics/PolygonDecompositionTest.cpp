// Convex decomposition of polygon colliders: every piece convex and within Box2D's vertex limit, the
// pieces covering exactly the outline.
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/PolygonDecomposition.h"

namespace physics_test {
namespace {

// Corners run anticlockwise from (r, 0) in equal steps of 360/n degrees; n = 20 turns 18 degrees
// per corner. The closing corner is not repeated.
std::vector<Vector2> Regular(int n, float r) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Alternates the radius between even corners (outer) and odd ones (inner), so 2 * points corners
// come out, half of them reflex when inner is small enough. Star(6, ...) gives 12 corners, 30
// degrees apart.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 2 * points; ++i) {
        float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 ? inner : outer;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

struct Outline {
    const char* name;
    std::vector<Vector2> points;
};

class DecompositionTest : public ::testing::TestWithParam<Outline> {};

TEST_P(DecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
    std::vector<std::vector<Vector2>> pieces;
    // The 8 passed here is the same vertex limit that the loop checks. A failure stops the test,
    // since the checks below need valid pieces.
    ASSERT_EQ(physics2d::DecomposePolygon(GetParam().points, 8, pieces), physics2d::PolygonProblem::None);
    float total = 0.0f;
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), 8u);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            // Twice the signed area of three consecutive corners: positive for a left turn, zero
            // when they lie on one line. The small negative tolerance lets collinear corners and
            // rounding through.
            EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-6f)
                << "convex, anticlockwise";
        }
        total += physics2d::SignedArea(piece);
    }
    // Pieces wind anticlockwise, so their areas add up as positive numbers, while a clockwise
    // outline has a negative area; hence the fabs. Both L shapes must total 3.
    EXPECT_NEAR(total, std::fabs(physics2d::SignedArea(GetParam().points)), 1e-4f);
}

// The two L outlines hold the same corners in opposite order. The last outline has a corner in the
// middle of an edge and the corner (1, 0) twice in a row.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecompositionTest,
    ::testing::Values(
        Outline{"L_shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        Outline{"clockwise_L", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}},
        Outline{"twenty_gon", Regular(20, 1.0f)}, Outline{"star", Star(6, 1.0f, 0.4f)},
        Outline{
            "glass_profile",
            {{-1, 0}, {1, 0}, {1.2f, 3}, {0.9f, 3}, {0.75f, 0.3f}, {-0.75f, 0.3f}, {-0.9f, 3}, {-1.2f, 3}}},
        Outline{"collinear_and_repeated", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}}),
    [](const ::testing::TestParamInfo<Outline>& info) { return std::string(info.param.name); });

class PolygonColliderTest : public PhysicsTest {};

TEST_F(PolygonColliderTest, ConcaveShapeCollidesOnlyWhereItHasArea) {
    Physics2D::setGravity({0, 0});
    SceneObject* o = SceneObject::Create("L");
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Frames(1);
    // An L is concave, so a single convex shape cannot stand for it.
    EXPECT_GE(poly->shapeCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));  // in the upright arm
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));  // in the foot
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f})); // in the notch
    // A 30-point outline needs several pieces; the path is kept as given.
    poly->setPoints(Regular(30, 1.0f));
    Frames(1);
    // Each cut between two corners adds two to the corner total, so k pieces hold 30 + 2(k - 1)
    // corners. With at most 8 per piece, k must be at least 5.
    EXPECT_GE(poly->shapeCount(), 5);
    EXPECT_EQ(poly->GetTotalPointCount(), 30);
    Bounds b = poly->bounds();
    // With an even corner count, corners 0 and 15 lie at x = 1 and x = -1, so the half-width
    // equals the radius.
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
}

} // namespace
} // namespace physics_test
