// Tests of the run counters' derived values.
#include "game/results/TaskScoreManager.h"

#include <gtest/gtest.h>

// Both derived values have a fallback for an empty divisor: with no shots the accuracy is 0, and
// with no kill times the average is 60 rather than 0.
TEST(TaskScoreManagerTest, NoShotGivesZeroAccuracyAndNoKillGivesSixtySeconds) {
    TaskScoreManager s;
    EXPECT_EQ(s.AccuracyFormatted(), 0.0f);
    EXPECT_EQ(s.AverageKillTime(), 60.0f);
    s.SetHitCount(3);  // hits without shots cannot divide by zero either
    EXPECT_EQ(s.AccuracyFormatted(), 0.0f);
}

// The 1 of 3 case gives 33.33 and the 7 of 8 case 87.5, so rounding to whole percents would fail
// here.
TEST(TaskScoreManagerTest, AccuracyIsHitsTimesHundredOverShotsUnrounded) {
    struct Case {
        int hits, shots;
        float accuracy;
    } cases[] = {{1, 3, 100.0f / 3.0f}, {2, 2, 100.0f}, {0, 5, 0.0f}, {7, 8, 87.5f}};
    for (const Case& c : cases) {
        TaskScoreManager s;
        s.SetHitCount(c.hits);
        s.SetWeaponFireCount(c.shots);
        EXPECT_FLOAT_EQ(s.AccuracyFormatted(), c.accuracy) << c.hits << "/" << c.shots;
    }
}

TEST(TaskScoreManagerTest, AverageKillTimeIsTheMeanOfEveryReportedTime) {
    TaskScoreManager s;
    s.AddKillTime(0.5f);
    s.AddKillTime(1.5f);
    s.AddKillTime(4.0f);  // an expired target weighs in as well
    // (0.5 + 1.5 + 4.0) / 3 = 2.0.
    EXPECT_FLOAT_EQ(s.AverageKillTime(), 2.0f);
    EXPECT_EQ(s.ListKillTime().size(), 3u);

    s.SetScore(1200);
    s.SetKillCount(2);
    s.SetHitCount(1);
    s.SetWeaponFireCount(4);
    // The snapshot carries the derived accuracy, 1 * 100 / 4 = 25, not the raw hit and shot
    // counts.
    TaskScoreManager::ScoreData d = s.GetScoreData();
    EXPECT_EQ(d.score, 1200);
    EXPECT_EQ(d.killCount, 2);
    EXPECT_FLOAT_EQ(d.accuracy, 25.0f);
}
