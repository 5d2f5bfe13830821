// Liquid that lands on a glass's rim runs off it: the rim's top falls away outward, so no drop can rest
// on the wall's top beside the mouth (the walls are thicker than the drawn glass).
#include "GlassTestSupport.h"
#include "app/GlassContent.h"

using namespace glass_test;

namespace {

class GlassRimTest : public GlassWorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { BuildWorld(); }
};

std::string GlassName(const ::testing::TestParamInfo<int>& info) {
    return "Glass_" + std::to_string(info.param);
}

} // namespace

TEST_P(GlassRimTest, DropsPouredOntoTheRimRunOffWithinHalfASecondOfLanding) {
    const int index = GetParam();
    const app::GlassShape& g = app::GlassShapes()[index];
    Show(static_cast<TypeGlass>(index));
    const app::GlassProfilePoint rim = g.inner.back();
    // A stream onto the middle of each side's wall top.
    for (int side : {-1, 1}) {
        Brimflow_Spawner* e =
            MakeEmitter(g.centreX + side * (rim.halfWidth + 0.5f * app::kGlassWallThickness), 12);
        e->SetupParticles(false);
        e->Spawn();
    }
    // The streams fall from the emitters' height to the rim in well under a second; half a second after
    // the last drop lands none may still sit on the rim.
    Frames(60 + 30);
    for (Brimflow_Spawner* e : emitters)
        e->StopSpawning();
    Frames(30 + 30);
    int resting = 0;
    for (MetaballParticleClass* d : ActiveDrops()) {
        const Vector3 p = d->transform()->position();
        const float out = std::abs(p.x - g.centreX) - rim.halfWidth;
        resting += p.y > rim.y - 0.3f && p.y < rim.y + 0.5f && out > 0.0f && out < app::kGlassWallThickness;
    }
    EXPECT_EQ(resting, 0) << g.name << ": drops still on the rim";
}

INSTANTIATE_TEST_SUITE_P(EveryGlass, GlassRimTest, ::testing::Range(0, 11), GlassName);
