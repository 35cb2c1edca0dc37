// Maths: the sign, tolerance and clamp helpers of the legacy targets.
#include "legacy/Maths.h"

#include <gtest/gtest.h>

#include <limits>

// Pins the edges of the Maths helpers: zero of either sign, a difference equal to the tolerance,
// and a value lying on a clamp limit.
TEST(Maths, SignIsZeroOnlyForExactlyZero) {
    EXPECT_EQ(Maths::Sign(0.0f), 0);
    EXPECT_EQ(Maths::Sign(-0.0f), 0);
    EXPECT_EQ(Maths::Sign(1e-30f), 1);
    EXPECT_EQ(Maths::Sign(-1e-30f), -1);
    EXPECT_EQ(Maths::Sign(0), 0);
    EXPECT_EQ(Maths::Sign(7), 1);
    EXPECT_EQ(Maths::Sign(std::numeric_limits<int>::min()), -1);
}

TEST(Maths, FloatEqualsIsStrictlyInsideTheThreshold) {
    EXPECT_FLOAT_EQ(Maths::EQUALS_THRESHOLD, 0.001f);
    EXPECT_TRUE(Maths::FloatEquals(1.0f, 1.0005f));
    EXPECT_FALSE(Maths::FloatEquals(1.0f, 1.002f));
    // 0.5 is exact in binary, so the difference equals the threshold and the strict comparison
    // fails.
    EXPECT_FALSE(Maths::FloatEquals(0.0f, 0.5f, 0.5f));
    EXPECT_TRUE(Maths::FloatEquals(0.0f, 0.4f, 0.5f));
}

TEST(Maths, ClampReportsWhetherItLimited) {
    // Starts true so that the first call has to write false itself.
    bool clamped = true;
    EXPECT_FLOAT_EQ(Maths::Clamp(0.5f, 0, 1, clamped), 0.5f);
    EXPECT_FALSE(clamped);
    EXPECT_FLOAT_EQ(Maths::Clamp(1.0f, 0, 1, clamped), 1.0f);  // on the edge: not limited
    EXPECT_FALSE(clamped);
    EXPECT_FLOAT_EQ(Maths::Clamp(-3, 0, 1, clamped), 0);
    EXPECT_TRUE(clamped);
    EXPECT_FLOAT_EQ(Maths::Clamp(9, 0, 1, clamped), 1);
    EXPECT_TRUE(clamped);
}
