// A topping's own behaviour: where it falls and comes to rest in a glass of liquid, its two first-contact
// sounds, the moment liquid landing on top of it passes through (fruit sinks on, ice rises), the ground
// zone, and the controller that drops toppings into the glass and clears them.
#include <algorithm>
#include <set>

#include "ToppingWorld.h"

using namespace topping_test;

namespace {

class ToppingTest : public ToppingWorld {};

TEST_F(ToppingTest, FruitSettlesAtTheBottomAndIceAtTheTopOfAFullGlass) {
    const int drops = FillGlass(-0.4f);
    ASSERT_GT(drops, 500);
    Frames(120);
    const float surface = SurfaceY();
    ASSERT_GT(surface, -1.2f);
    ToppingController::Random().seed(3);
    struct Case {
        TypeTopping type;
        bool ice;
    };
    for (Case c : {Case{TypeTopping::cherry, false}, Case{TypeTopping::ice, true},
                   Case{TypeTopping::watermelon_piece, false}, Case{TypeTopping::ice_heart, true}}) {
        SCOPED_TRACE(app::ToppingTemplateName(c.type));
        ToppingController::I()->Spawn(c.type);
        ToppingBase* t = ToppingController::I()->toppings().back().get();
        ASSERT_NE(t, nullptr);
        Frames(360);
        ASSERT_FALSE(IsNone(t));
        const Vector3 p = t->transform()->position();
        EXPECT_LT(std::fabs(p.x), kInnerHalfWidth);
        if (c.ice) {
            EXPECT_GT(p.y, surface - 0.35f) << "surface " << surface;
            EXPECT_LT(p.y, kRimY);
        } else {
            EXPECT_LT(p.y, kBottomY + 0.6f) << "surface " << surface;
            EXPECT_GT(p.y, kBottomY);
        }
        ToppingController::I()->ClearTopping();
        Frames(60);
    }
}

} // namespace
