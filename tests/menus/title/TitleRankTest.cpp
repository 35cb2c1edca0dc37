// Overall rank on the title screen: best-three means, tiers, progress text and bar.
#include "menus/title/TitleRank.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/results/RankCalculator.h"
#include "menus/title/RankTable.h"

namespace {

// Checks how three lists of values, one per task type, become an overall rank: the best three of
// each list are averaged, the means are summed into points, and the points pick a tier, a progress
// text and a bar scale. The rank table is loaded before each test, because the results are
// compared with its entries.
class TitleRankTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RankTable::LoadFromAssets()); }
};

TEST_F(TitleRankTest, TooFewValuesInOneTypeLeavesThePlayerUnranked) {
    // The first list has four values, so the 70 is dropped and the mean is 90; averaging all four
    // would give 85. The third has only two, which alone leaves the whole rank empty.
    TitleRank r = TitleRank::Calculate({100, 90, 80, 70}, {60, 60, 60}, {105, 105});
    EXPECT_EQ(r.valueText[0], "90");
    EXPECT_EQ(r.valueText[1], "60");
    EXPECT_EQ(r.valueText[2], "-");
    EXPECT_EQ(r.requirementText[0], "");
    EXPECT_EQ(r.requirementText[2], "2 / 3");
    EXPECT_TRUE(r.anyUnranked);
    EXPECT_EQ(r.rankValueText, "");
    EXPECT_EQ(r.rank, &RankCalculator::unranked);
    EXPECT_EQ(r.sliderScale, 0.0f);
}

TEST_F(TitleRankTest, TierAndProgressFromTheSumOfMeans) {
    struct Case {
        std::vector<float> f, t, p;
        int points, tier;
        const char* text;
        float scale;
        bool top;
    };
    // Points are ten times the sum of the means, cut to a whole number: 50.5 + 60.25 + 70 = 180.75
    // gives 1807, which is 12 tiers of 150 with 7 left over. The extra 1 and 104 must not count.
    // 3150 divides evenly into 21, yet the top tier shows a full bar instead of 0.
    const Case cases[] = {
        {{50.5f, 50.5f, 50.5f},
         {60.25f, 60.25f, 60.25f, 1},
         {70, 70, 70},
         1807,
         12,
         "7 / 150",
         7.0f / 150,
         false},
        {{105, 105, 105}, {105, 105, 105}, {105, 105, 105, 104}, 3150, 21, "150 / 150", 1.0f, true},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, "0 / 150", 0.0f, false},
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, 150, 1, "0 / 150", 0.0f, false},
    };
    for (const Case& c : cases) {
        TitleRank r = TitleRank::Calculate(c.f, c.t, c.p);
        EXPECT_FALSE(r.anyUnranked);
        EXPECT_EQ(r.points, c.points);
        EXPECT_EQ(r.tier, c.tier);
        EXPECT_EQ(r.rankValueText, c.text);
        EXPECT_FLOAT_EQ(r.sliderScale, c.scale);
        EXPECT_EQ(r.allTop, c.top);
        // Compares addresses, so the rank must be the table's own entry and not a copy.
        EXPECT_EQ(r.rank, &RankCalculator::GetRank(c.tier)) << c.points;
    }
}

TEST_F(TitleRankTest, TheTopTierIsTheLastOfTheTable) {
    TitleRank r = TitleRank::Calculate({105, 105, 105}, {105, 105, 105}, {105, 105, 105});
    ASSERT_NE(r.rank, nullptr);
    EXPECT_EQ(r.rank->rankName, "Legend");
    // Tiers 0 to 21 make 22 entries, so the 3150 points of a perfect player land on the last one.
    EXPECT_EQ(int(RankCalculator::rankData.size()), 22);
    EXPECT_NE(RankTable::GetRankImage(r.rank->rankImage), nullptr);
    EXPECT_EQ(RankTable::GetRankImage("../../etc/passwd"), nullptr);
}

}  // namespace
