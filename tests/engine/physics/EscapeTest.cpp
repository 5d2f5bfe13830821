// Drops never leave a closed thick-walled container, however it is shaken, spun or tilted.
#include "LiquidScenes.h"
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

using namespace physics_scenes;

class EscapeTest : public PhysicsTest {};

TEST_F(EscapeTest, ThreeHundredDropsStayInAShakenContainerForThirtySeconds) {
    constexpr float r = 0.05f;
    Container c = MakeContainer(2.0f, 2.5f, 1.0f, true, true);
    PhysicsMaterial2D liquid(0.0f, 0.0f);
    SceneObject* pool = SceneObject::Create("Pool");
    std::vector<SceneObject*> drops = FillContainer(c, pool, 300, r, &liquid);
    ASSERT_EQ(CountOutside(c, drops), 0);
    Shaker shaker(c);
    int worst = 0;
    for (int step = 0; step < 1500; ++step) { // 30 s at 50 steps a second
        shaker.Step(static_cast<float>(step) * 0.02f);
        Frames(1);
        worst = std::max(worst, CountOutside(c, drops));
    }
    EXPECT_EQ(worst, 0);
    EXPECT_EQ(CountOutside(c, drops), 0);
    // It really was shaken about.
    EXPECT_GT(std::fabs(c.root->transform()->eulerAngles().z), 0.0f);
}

} // namespace
} // namespace physics_test
