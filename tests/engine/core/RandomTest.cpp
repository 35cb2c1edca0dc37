// The shared random generator: inclusive float draws, exclusive integer tops, seeding.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/Harness.h"

using namespace engine;

// Checks the random generator through its public calls, comparing large samples with exact bounds.
// Three of the tests loop over thousands of draws and assert limits on them, while the seeding
// test compares whole sequences of draws. The draws share one generator state, which InitState
// sets from a seed and which GetState and SetState save and put back, so the order of calls
// decides what a draw returns. This test seeds with 7 first, so its counts come out the same on
// repeated runs.
TEST(RandomTest, FloatDrawsReachBothEndsAndNothingBeyond) {
    Harness harness;
    Random::InitState(7);
    constexpr int kDraws = 50'000'000;
    int zeros = 0, ones = 0, outside = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::Value();
        zeros += v == 0.0f;
        ones += v == 1.0f;
        outside += v < 0.0f || v > 1.0f;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each end has a chance of 1 in 2^23 per draw: about 6 of each here.
    EXPECT_GT(zeros, 0);
    EXPECT_GT(ones, 0);
    EXPECT_EQ(outside, 0);
    RecordProperty("seconds", std::to_string(seconds));
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Harness harness;
    struct Case {
        float min, max;
    };
    // {5, 2} has its ends reversed and {3, 3} has no width; both are valid ranges here, and the
    // second must give exactly 3.
    const Case cases[] = {{2, 5}, {-1, 1}, {5, 2}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 10000; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
        // The ends themselves: the draw maps 0 and 1 onto min and max exactly.
        Random::State s = Random::GetState();
        bool sawMin = false, sawMax = false;
        // Stops as soon as both ends have turned up; the cap only bounds a search that fails.
        for (int i = 0; i < 30'000'000 && !(sawMin && sawMax); ++i) {
            float v = Random::Range(c.min, c.max);
            sawMin |= v == c.min;
            sawMax |= v == c.max;
        }
        EXPECT_TRUE(sawMin);
        EXPECT_TRUE(sawMax);
        // The search uses a varying number of draws, so the state is put back to keep the next
        // case independent of its length.
        Random::SetState(s);
    }
}

TEST(RandomTest, IntegerDrawsExcludeTheTop) {
    Harness harness;
    std::array<int, 3> counts{};
    constexpr int kDraws = 300'000;
    for (int i = 0; i < kDraws; ++i) {
        int v = Random::Range(0, 3);
        // These checks must come before the count: a draw outside 0..2 would index past the array.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        counts[size_t(v)]++;
    }
    // A share may be off by 0.01, so each count must lie near 97,000 to 103,000 out of 300,000.
    for (int n : counts) EXPECT_NEAR(double(n) / kDraws, 1.0 / 3.0, 0.01);

    struct Case {
        int min, max, lo, hi;  // every draw in lo..hi
    };
    // The first argument is included and the second excluded, even when reversed: (3, 0) gives 1,
    // 2 or 3. Equal ends return that value, and the last range is wider than an int can hold.
    const Case cases[] = {
        {5, 5, 5, 5},
        {-2, 2, -2, 1},
        {7, 8, 7, 7},
        {3, 0, 1, 3},
        {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX - 1},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
            ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
        }
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Harness harness;
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 100; ++i) out.push_back(Random::Range(-10.0f, 10.0f));
        // Mixes integer draws in, so both overloads must follow the same state.
        for (int i = 0; i < 100; ++i) out.push_back(float(Random::Range(0, 1000)));
        return out;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);

    Random::InitState(42);
    // Moves past the seeded start, so the saved state is one from the middle of a sequence.
    draw();
    Random::State mid = Random::GetState();
    auto after = draw();
    Random::SetState(mid);
    EXPECT_EQ(draw(), after);
}

TEST(RandomTest, GeometricDrawsStayInTheirShapes) {
    Harness harness;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-4f);
        Quaternion q = Random::Rotation();
        // The dot product of a quaternion with itself is its squared length, so this checks for a
        // unit rotation.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
    }
}
