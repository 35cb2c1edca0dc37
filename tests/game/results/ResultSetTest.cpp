// Tests of a task's result list: rounding, best score, moving accuracy, recent results.
#include "game/results/ResultSet.h"

#include <gtest/gtest.h>

namespace {
// Fills ResultSet objects with small results and compares the derived figures with worked values.
// This helper sets score and accuracy and leaves the other fields at their defaults. Results are
// kept in the order they are added, and the moving accuracy and the recent results both count back
// from the end of that list.
Result R(float score, float accuracy = 0) {
    Result r;
    r.score = score;
    r.accuracy = accuracy;
    return r;
}
}  // namespace

// A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A score too large for an int
// stops at the largest int, 2147483647.
TEST(ResultSetTest, ScoreIntRoundsHalvesToEven) {
    struct Case {
        float score;
        int rounded;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}, {-0.5f, 0}, {1e20f, 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(R(c.score).ScoreInt(), c.rounded) << c.score;
}

TEST(ResultSetTest, MaxScoreFollowsAdditionsBeforeAndAfterFirstUse) {
    ResultSet set("Reflex");
    // Asking while the set is empty gives 0, and later additions must still raise the maximum
    // after this first use.
    EXPECT_EQ(set.MaxScore(), 0);
    set.AddResult(R(100));
    set.AddResult(R(250.5f));  // rounds to 250
    EXPECT_EQ(set.MaxScore(), 250);
    set.AddResults(std::vector<Result>{R(90), R(400)});
    EXPECT_EQ(set.MaxScore(), 400);
    EXPECT_EQ(set.ResultCount(), 4);
}

TEST(ResultSetTest, MovingAccuracyAndRecentResultsTakeTheLastOnes) {
    ResultSet set("Reflex");
    // An empty set gives 0 and avoids dividing by a count of zero.
    EXPECT_EQ(set.AverageMovingAccuracy(10), 0.0f);
    for (float a : {10.0f, 20.0f, 60.0f}) set.AddResult(R(a, a));
    EXPECT_FLOAT_EQ(set.AverageMovingAccuracy(10), 30.0f);  // fewer than the range: all of them
    // The last two are 20 and 60, so the average is 40.
    EXPECT_FLOAT_EQ(set.AverageMovingAccuracy(2), 40.0f);

    auto recent = set.GetRecentResults(2);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].score, 20.0f);  // oldest first
    EXPECT_EQ(recent[1].score, 60.0f);
    EXPECT_EQ(set.GetRecentResults(50).size(), 3u);
    // A negative count gives an empty list.
    EXPECT_EQ(set.GetRecentResults(-1).size(), 0u);
}

TEST(ResultSetTest, FileFormHasNameAndResultsOnly) {
    ResultSet set("Tile-Frenzy");
    Result r;
    r.score = 1234;
    r.accuracy = 87.5f;
    r.killTimeSecond = 0.75f;
    r.hitCount = 12;
    set.AddResult(r);
    set.MaxScore();  // the index is never written
    EXPECT_EQ(engine::ToJson(set),
              R"({"name":"Tile-Frenzy","results":[{"score":1234,"accuracy":87.5,)"
              R"("killTimeSecond":0.75,"hitCount":12}]})");
    ResultSet back = engine::FromJson<ResultSet>(engine::ToJson(set));
    EXPECT_EQ(back.TaskId(), "Tile-Frenzy");
    // The file doesn't hold the maximum, so it is worked out again from the loaded results.
    EXPECT_EQ(back.MaxScore(), 1234);
}
