// Scalar conventions: half-to-even rounding, saturating conversions, angles and wrapping.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

using namespace engine;

namespace {

// Pins down the edge cases of the scalar helpers in Mathf, mostly as tables of input and expected
// result. Rounding and integer conversion use exact comparison, since a tie or a limit has one
// right answer, while angles allow a small error. The recurring rule is that awkward input, such
// as NaN, infinity, a zero length or a zero time step, gives a defined finite result.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathfTest, RoundingGoesHalfToEven) {
    struct Case {
        float value;
        int expected;
    };
    // The last row is still a true tie: floats near a million are 1/16 apart, so the half is held
    // exactly and goes to the even 1000000.
    const Case cases[] = {{0.5f, 0},
                          {1.5f, 2},
                          {2.5f, 2},
                          {3.5f, 4},
                          {-0.5f, 0},
                          {-1.5f, -2},
                          {-2.5f, -2},
                          {0.49f, 0},
                          {0.51f, 1},
                          {-0.51f, -1},
                          {2.0f, 2},
                          {-7.0f, -7},
                          {1e6f + 0.5f, 1000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), float(c.expected)) << c.value;
    }
}

TEST(MathfTest, ConversionsToIntSaturate) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // In C++, casting a float that int cannot hold is undefined, so the limits must be applied
    // before the cast. The last row, 2^31 - 128, still fits and must pass through unchanged.
    const Case cases[] = {
        {kNaN, 0, 0, 0},
        {1e20f, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN},
        {kInf, INT_MAX, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN, INT_MIN},
        {2.7f, 3, 2, 3},
        {-2.7f, -3, -3, -2},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // the largest float below 2^31
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
    // This is 2^31, one more than INT_MAX.
    EXPECT_EQ(Mathf::SaturateToInt(2147483648.0), INT_MAX);
    // Plain negation would overflow, as int has no +2^31.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
}

TEST(MathfTest, AnglesAndWrapping) {
    struct Case {
        float current, target, delta;
    };
    // The result is the shorter way round, above -180 and up to 180. From 10 to 350 is 340, less a
    // full turn -20; an exact half turn comes out as +180.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180},
                          {0, 540, 180},  {-90, 90, 180}, {720, 30, 30}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << c.current << " -> " << c.target;
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped
    // back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
    // Negative input wraps up into the range from 0 to the length: -1 + 3 = 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_EQ(Mathf::Repeat(5, 0), 0.0f);  // no NaN from a zero length
    // Up to 3 and then back by the remaining 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
}

TEST(MathfTest, InterpolationAndClamping) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would divide by zero, so the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // Only 1 is left to go, so the step of 3 is cut short at the target.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-1), 0);
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The sum rounds to the next float above 1, so this compares two neighbouring values.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, SmoothDampReachesTheTargetWithoutOvershoot) {
    float value = 0, velocity = 0;
    float maxSeen = 0;
    for (int i = 0; i < 600; ++i) {
        // SmoothDamp updates velocity by reference, so the same variable must be passed on each
        // step. 600 steps of 1/60 make 10 seconds, long against the smoothing time of 0.3.
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        // The peak is tracked because the final value alone would not show an overshoot that had
        // settled again.
        maxSeen = std::max(maxSeen, value);
    }
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_LE(maxSeen, 10.0f);
    // No time: no motion, and no division by zero.
    velocity = 5;
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 0.3f, Mathf::Infinity, 0), 3);
}

}  // namespace
