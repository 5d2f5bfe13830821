#pragma once
// The gameplay world's glasses as a test fixture (GlassLiquidWorld.h holds the world, its pours and its
// readings; the liquid benchmark drives the same).
#include <gtest/gtest.h>

#include "GlassLiquidWorld.h"

namespace glass_test {

class GlassWorldTest : public ::testing::Test, public GlassWorld {
protected:
    // Loads the glass table's assets and builds the world (rig, glasses, ground zone) as the gameplay
    // scene does.
    void BuildWorld() { ASSERT_TRUE(GlassWorld::BuildWorld()) << "the glass world did not build"; }
};

} // namespace glass_test
