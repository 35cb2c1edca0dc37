// Vectors: left-handed cross product, approximate equality, angles and clamped helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

using namespace engine;

namespace {

// Fixes the conventions and edge cases of the vector, color and rectangle types. Right cross up
// gives forward, which is the left-handed rule that the signed angles also follow. Equality allows
// for rounding, so most results can be compared with EXPECT_EQ. Zero-length and out-of-range
// inputs must give defined results.
TEST(VectorTest, CrossFollowsTheAxesAndEqualityIsApproximate) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    // Floats near 3 are about 2.4e-7 apart, so these two really differ and an exact comparison
    // would fail.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    EXPECT_EQ(Vector2(1, 2), Vector2(1.000001f, 2));
    EXPECT_NE(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0.001f));
    float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN component makes a vector unequal even to one built the same way.
    EXPECT_NE(Vector3(nan, 0, 0), Vector3(nan, 0, 0));
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f), Color::gray());
    EXPECT_NE(Color::red(), Color::red().WithAlpha(0.5f));
}

TEST(VectorTest, AnglesAndProjections) {
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-4f);
    EXPECT_EQ(Vector3::Angle({0, 0, 0}, {0, 1, 0}), 0);
    EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4f);
    // Swapping the two directions about the same axis flips the sign.
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
    // The axis need not have unit length: 8 / 4 times (0, 2, 0) gives (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 1, 0}), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), Vector3(1, 1, 0));
    // Too short to give a reliable direction, so the result is zero rather than a unit vector.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::zero());
}

TEST(VectorTest, MovingAndClamping) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    // The step is longer than the distance left, so it ends on the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2), Vector3(0, 2, 0));
    EXPECT_EQ(Vector2::ClampMagnitude({0, 1}, 2), Vector2(0, 1));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
}

TEST(VectorTest, RectContainsItsMinimumButNotItsMaximum) {
    Rect r(1, 2, 3, 4);
    EXPECT_TRUE(r.Contains({1, 2}));
    // Position (1, 2) plus size (3, 4) puts the excluded corner at (4, 6).
    EXPECT_FALSE(r.Contains({4, 6}));
    EXPECT_TRUE(r.Overlaps(Rect(3.5f, 5.5f, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1)));  // touching edges do not overlap
    EXPECT_EQ(Rect::MinMax(1, 2, 4, 6), r);
}

}  // namespace
