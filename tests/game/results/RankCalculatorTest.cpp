// Tests of rank scores, rank look-ups and the overall player rank.
#include "game/results/RankCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Calls the static RankCalculator functions with a small made-up rank table and compares scores,
// ranks and progress with worked values. SetUp keeps a copy of the shared table before replacing
// it with ranks numbered 0 to 21, and TearDown puts the copy back. A test may therefore clear or
// replace the table in its own body without affecting the next one.
class RankCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = RankCalculator::rankData;
        RankCalculator::rankData.clear();
        // 22 ranks of width 150 on the percentage scale: index c / 150 lands on rank c / 150.
        for (int i = 0; i < 22; ++i)
            RankCalculator::rankData.push_back({"Rank" + std::to_string(i), i, 150.0f, ""});
        // The number -1 lies outside the table's 0 to 21, so this entry can't be mistaken for a
        // real rank.
        RankCalculator::unranked = {"Unranked", -1, 0, ""};
    }
    void TearDown() override { RankCalculator::rankData = saved; }
    std::vector<RankCalculator::RankData> saved;
};

TEST_F(RankCalculatorTest, RankScoreIsBandPlusLerpTimesFiveClampedTo105) {
    struct Case {
        int index;
        float lerp;
        float score;
    } cases[] = {
        {0, 0.0f, 0.0f},    {0, 0.5f, 2.5f},    {2, 0.5f, 12.5f},
        {3, 1.0f, 20.0f},   {20, 0.9f, 104.5f}, {21, 0.0f, 105.0f},
        {25, 0.5f, 105.0f}, {-1, 0.2f, 0.0f},   {0, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RankCalculator::GetRankScore(c.index, c.lerp), c.score)
            << c.index << " + " << c.lerp;
}

// An index outside the table gives the nearest end, so -3 gives rank 0 and 99 gives rank 21. With
// an empty table there is no end to clamp to, and the unranked entry comes back.
TEST_F(RankCalculatorTest, GetRankByIndexClampsIntoTheTable) {
    EXPECT_EQ(RankCalculator::GetRank(-3).rankNumber, 0);
    EXPECT_EQ(RankCalculator::GetRank(5).rankNumber, 5);
    EXPECT_EQ(RankCalculator::GetRank(99).rankNumber, 21);
    RankCalculator::rankData.clear();
    EXPECT_EQ(RankCalculator::GetRank(3).rankName, "Unranked");
}

// Each width is used up in turn: A covers 0 up to 10, B up to 30 and C up to 60, and a value on a
// border belongs to the next rank. For 25, 15 remains after A, so progress is about 15 / 20 in B.
// From 60 on, the last rank is returned with progress 1.
TEST_F(RankCalculatorTest, GetRankByPercentageWalksTheWidths) {
    RankCalculator::rankData = {{"A", 0, 10, ""}, {"B", 1, 20, ""}, {"C", 2, 30, ""}};
    struct Case {
        float percentage;
        const char* rank;
        float progress;
    } cases[] = {
        {0, "A", 0.0001f / 10},
        {5, "A", 5.0001f / 10},
        {10, "B", 0.0001f / 20},
        {25, "B", 15.0001f / 20},
        {59.9f, "C", 29.9001f / 30},
        {60, "C", 1},
        {500, "C", 1},
    };
    for (const Case& c : cases) {
        // Starts outside the range 0 to 1, so a call that leaves progress unset fails the check.
        float progress = -1;
        EXPECT_EQ(RankCalculator::GetRank(c.percentage, progress).rankName, c.rank) << c.percentage;
        EXPECT_NEAR(progress, c.progress, 1e-4) << c.percentage;
    }
}

TEST_F(RankCalculatorTest, OverallRankNeedsThreeValuesOfEachRankedType) {
    std::vector<float> three{10, 20, 30};
    std::vector<float> two{50, 50};
    auto r = RankCalculator::CalculateOverallRank(three, two, three);
    EXPECT_FALSE(r.ranked);
    EXPECT_EQ(r.rank->rankName, "Unranked");
    // Compares addresses: the result points at the shared unranked entry, not at a copy of it.
    EXPECT_TRUE(RankCalculator::CalculateOverallRank({}, {}, {}).rank == &RankCalculator::unranked);
}

// The three averages are added, multiplied by 10 and rounded down to c; c / 150 is the rank and
// the remainder is the progress. In the last case the sum is about 314.97, so c = 3149, which is
// rank 20 with 149 left over. The top rank has remainder 0 but reports 150.
TEST_F(RankCalculatorTest, OverallRankAveragesTheBestThreeAndDividesBy150) {
    struct Case {
        std::vector<float> f, t, p;
        int rankNumber, progress;
    } cases[] = {
        // best three 30, 20, 10 of each -> 20 + 20 + 20 = 60 -> c = 600 -> rank 4, 0 / 150
        {{10, 20, 30, 1, 0}, {30, 20, 10}, {20, 10, 30}, 4, 0},
        // levels 12.5 each -> 37.5 -> c = 375 -> rank 2, 75 / 150
        {{12.5f, 12.5f, 12.5f}, {12.5f, 12.5f, 12.5f}, {12.5f, 12.5f, 12.5f}, 2, 75},
        // levels 3.05 each -> sum 9.15 -> c = floor(91.5) = 91, rank 0
        {{3.05f, 3.05f, 3.05f}, {3.05f, 3.05f, 3.05f}, {3.05f, 3.05f, 3.05f}, 0, 91},
        // all 105: c = 3150 -> rank 21, shown full
        {{105, 105, 105}, {105, 105, 105}, {105, 105, 105}, 21, 150},
        // 104.9 levels round down to 104: not full
        {{104.9f, 105, 105}, {105, 105, 105}, {105, 105, 105}, 20, 149},
    };
    for (const Case& c : cases) {
        auto r = RankCalculator::CalculateOverallRank(c.f, c.t, c.p);
        EXPECT_TRUE(r.ranked);
        EXPECT_EQ(r.rank->rankNumber, c.rankNumber);
        EXPECT_EQ(r.progress, c.progress);
    }
}

}  // namespace
