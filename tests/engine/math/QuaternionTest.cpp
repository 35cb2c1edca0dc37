// Quaternion conventions: Euler angles z-x-y read back in 0..360, Slerp, LookRotation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

// Pins down the rotation conventions that other code can lean on: which way positive angles turn,
// the order in which Euler angles apply, and how they read back. Rotations are mostly judged by
// what they do to a direction or by the angle between two of them, since different Euler triples
// can describe one rotation. ExpectNear compares components directly, while ExpectSameAngles
// compares on the circle. The tables give hand-worked directions, and the tests share no state.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compared on the circle, so 359.9999 and 0 count as equal.
void ExpectSameAngles(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0, tolerance);
}

TEST(QuaternionTest, EulerRotatesAxesInZThenXThenYOrder) {
    struct Case {
        const char* name;
        Vector3 euler, input, expected;
    };
    // The composite rows use turns whose result depends on the order. In "roll then pitch", the
    // roll takes right (1, 0, 0) to up (0, 1, 0), and the pitch then takes up to forward (0, 0,
    // 1). Pitching first would leave right where it is, and the roll would end at (0, 1, 0)
    // instead.
    const Case cases[] = {
        {"pitch down", {90, 0, 0}, Vector3::forward(), {0, -1, 0}},
        {"pitch up", {-90, 0, 0}, Vector3::forward(), {0, 1, 0}},
        {"yaw right", {0, 90, 0}, Vector3::forward(), {1, 0, 0}},
        {"yaw left", {0, -90, 0}, Vector3::forward(), {-1, 0, 0}},
        {"roll", {0, 0, 90}, Vector3::right(), {0, 1, 0}},
        {"roll keeps forward", {0, 0, 90}, Vector3::forward(), {0, 0, 1}},
        {"half turn", {0, 180, 0}, Vector3::forward(), {0, 0, -1}},
        // Composite: z first, then x, then y.
        {"roll then pitch", {90, 0, 90}, Vector3::right(), {0, 0, 1}},
        {"pitch then yaw", {90, 90, 0}, Vector3::forward(), {0, -1, 0}},
        {"pitch then yaw (up)", {90, 90, 0}, Vector3::up(), {1, 0, 0}},
        {"roll then yaw", {0, 90, 90}, Vector3::right(), {0, 1, 0}},
        {"roll, pitch, yaw", {90, 90, 90}, Vector3::right(), {1, 0, 0}},
        {"45 yaw", {0, 45, 0}, Vector3::forward(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * c.input, c.expected);
        // The same as the three single-axis turns composed by hand.
        Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::up()) *
                              Quaternion::AngleAxis(c.euler.x, Vector3::right()) *
                              Quaternion::AngleAxis(c.euler.z, Vector3::forward());
        // In the product the rightmost factor acts first, so z comes before x and x before y.
        EXPECT_LT(Quaternion::Angle(q, composed), 0.01f);
    }
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 set, read;
    };
    // Full turns drop out, so 370 reads as 10 and 720 as 0. At pitch 90 only the difference of y
    // and z matters: 30 and 10 read back as y = 20, z = 0. At pitch -90 it is their sum: y = 40,
    // with the pitch itself read as 270.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{350, 10, 0}, {350, 10, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -30}, {0, 0, 330}},
        {{10, 370, 720}, {10, 10, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{80, 20, 30}, {80, 20, 30}},
        {{45, 180, 90}, {45, 180, 90}},
        // Past straight down the same rotation reads back the other way round.
        {{100, 0, 0}, {80, 180, 180}},
        // Straight up or down: y and z turn about the same axis; z reads as 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 30, 10}, {270, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.set.x << ", " << c.set.y << ", " << c.set.z);
        Vector3 e = Quaternion::Euler(c.set).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The range needs its own check: the comparison on the circle below would also accept
            // 360 for 0, or -10 for 350.
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectSameAngles(e, c.read, 0.01f);
        // Whatever is read back is the same rotation.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), Quaternion::Euler(c.set)), 0.01f);
    }
}

TEST(QuaternionTest, TinyNegativeAnglesReadBackBelow360) {
    // Floats just below 360 lie about 3e-5 apart, so adding 360 to -1e-6 rounds to exactly 360. A
    // plain wrap would therefore leave the half-open range.
    for (float tiny : {-1e-4f, -1e-6f, -1e-9f}) {
        Vector3 e = Quaternion::Euler(tiny, tiny, tiny).EulerAngles();
        for (int i = 0; i < 3; ++i) EXPECT_LT(e[i], 360.0f) << tiny;
    }
}

TEST(QuaternionTest, SlerpEndpointsMidpointAndShortestPath) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0), a), 1e-3f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 1), b), 1e-3f);
    Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    // Being 45 degrees from both ends of a 90 degree turn puts the midpoint on the short arc
    // between them, with even speed.
    EXPECT_NEAR(Quaternion::Angle(a, mid), 45.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(mid, b), 45.0f, 1e-2f);
    // Clamped outside 0..1.
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 2), b), 1e-3f);
    // Without the clamp, t = 2 carries on past b for another 90 degrees.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::SlerpUnclamped(a, b, 2), a), 180.0f, 1e-2f);

    // -b is the same rotation as b: the way there is still the short 90 degrees.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The w of negB is about -0.707, so its dot product with a is negative. Without flipping one
    // sign, the midpoint would be 135 degrees from a.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.0f, 1e-2f);
    // 270 degrees one way is 90 the other.
    Quaternion c = Quaternion::Euler(0, 270, 0);
    // Halfway along the short way is a yaw of -45. Halfway along the long way would be 135, which
    // faces exactly the other way.
    ExpectNear(Quaternion::Slerp(a, c, 0.5f) * Vector3::forward(),
               Quaternion::Euler(0, -45, 0) * Vector3::forward());
    // Nearly equal rotations do not divide by a vanishing sine.
    Quaternion near = Quaternion::Euler(0, 0.001f, 0);
    Quaternion m = Quaternion::Slerp(a, near, 0.5f);
    EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.w));
    // The result must also stay at unit length, or rotating with it would change the size of
    // vectors.
    EXPECT_NEAR(Quaternion::Dot(m, m), 1.0f, 1e-5f);
}

TEST(QuaternionTest, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward, up, expectedUp;
    };
    // The expected up is the given up with its part along forward removed, then normalized. For
    // forward (1, 1, 0) that part is (0.5, 0.5, 0), which leaves (-0.5, 0.5, 0) before
    // normalizing. The last row shows that neither input needs unit length.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}, {0, 1, 0}},
        {{1, 1, 0}, {0, 1, 0}, {-std::sqrt(0.5f), std::sqrt(0.5f), 0}},
        {{0, 0, 1}, {1, 0, 0}, {1, 0, 0}},
        {{3, 0, 4}, {0, 2, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward(), c.forward.Normalized());
        ExpectNear(q * Vector3::up(), c.expectedUp);
    }
    // Forward along up: still points forward; a zero forward gives no rotation.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Euler(0, 90, 0) looks along +x.
    EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0)),
              0.01f);
}

TEST(QuaternionTest, FromToAngleAxisAndRotateTowards) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions have a zero cross product, so it gives no axis and a perpendicular one
    // must be found some other way. The last row needs no turn at all.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},
                          {{0, 0, 1}, {0, 0, -1}},
                          {{1, 0, 0}, {-1, 0, 0}},
                          {{1, 2, 3}, {-3, 1, 0.5f}},
                          {{0, 1, 0}, {0, 1, 0}}};
    for (const Case& c : cases)
        ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(),
                   c.to.Normalized());
    Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, {0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-2f);
    // The allowed step of 200 exceeds the 90 degrees that remain, so the turn stops at b instead
    // of overshooting.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, EqualityIsApproximateAndInverseUndoes) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // A hundredth of a degree counts as equal and a whole degree does not, so == cannot be used to
    // notice very small turns.
    EXPECT_EQ(q, Quaternion::Euler(10, 20, 30.01f));
    EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
}

}  // namespace
