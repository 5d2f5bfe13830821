#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::EaseCount;
using engine::Easing;

namespace {
Ease At(int i) {
    return static_cast<Ease>(i);
}
} // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < EaseCount; ++i) {
        SCOPED_TRACE(std::string(Easing::Name(At(i))));
        EXPECT_EQ(Easing::Evaluate(At(i), 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(At(i), 1.0f), 1.0f);
        // Just inside the ends the curve is already close: no curve jumps at its ends.
        EXPECT_NEAR(Easing::Evaluate(At(i), 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Easing::Evaluate(At(i), 1.0f - 1e-5f), 1.0f, 0.01f);
    }
}

// Piecewise curves (in-out halves, bounce segments) must join up: no step between neighbouring samples.
TEST(Easing, EveryCurveIsContinuous) {
    for (int i = 0; i < EaseCount; ++i) {
        SCOPED_TRACE(std::string(Easing::Name(At(i))));
        float previous = 0.0f;
        for (int k = 1; k <= 2000; ++k) {
            const float v = Easing::Evaluate(At(i), k / 2000.0f);
            ASSERT_LT(std::fabs(v - previous), 0.05f) << "at t = " << k / 2000.0f;
            previous = v;
        }
    }
}

TEST(Easing, KnownValuesAndShapes) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f);
    EXPECT_EQ(engine::DefaultEase, Ease::OutQuad);
    for (int i = 0; i < EaseCount; ++i) {
        const std::string name(Easing::Name(At(i)));
        // Every in-out curve passes the middle at one half.
        if (name.rfind("InOut", 0) == 0) {
            EXPECT_NEAR(Easing::Evaluate(At(i), 0.5f), 0.5f, 1e-6f) << name;
        }
    }
    // Back curves overshoot, the others of their family do not.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Easing, NamesRoundTrip) {
    for (int i = 0; i < EaseCount; ++i)
        EXPECT_EQ(Easing::FromName(Easing::Name(At(i))), At(i));
    EXPECT_EQ(Easing::FromName("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(Easing::FromName("outquad"), std::nullopt);
    EXPECT_EQ(Easing::FromName(""), std::nullopt);
}
