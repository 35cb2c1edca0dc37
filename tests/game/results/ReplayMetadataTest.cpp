// ReplayMetadata: the replay file name both ways, its parsing table and the flag setters.
#include "game/results/ReplayMetadata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReplayMetadataTest, NewRecordNamesTimeTaskScoreAccuracyAndFlags) {
    ReplayMetadata m(engine::DateTime::FromUnixSeconds(1'700'000'000), "Tile-Frenzy", 1234,
                     87.654f);
    m.SetIsFavorite(true);
    EXPECT_EQ(m.ToString(), "replay-1700000000-Tile(Frenzy-1234-8765-f");

    ReplayMetadata back(m.ToString());
    EXPECT_FALSE(back.IsCorrupted());
    EXPECT_EQ(back.timeCreated, 1'700'000'000);
    EXPECT_EQ(back.TaskId(), "Tile-Frenzy");
    EXPECT_EQ(back.Score(), 1234);
    EXPECT_FLOAT_EQ(back.Accuracy(), 87.65f);
    EXPECT_TRUE(back.IsFavorite());
    EXPECT_FALSE(back.IsOld());
    EXPECT_EQ(back.ToString(), m.ToString());
}

TEST(ReplayMetadataTest, AccuracyHundredthsRoundHalfToEvenAndTimeIsTruncated) {
    struct Case {
        float accuracy;
        int stored;
    } cases[] = {{12.125f, 1212}, {12.375f, 1238}, {0.0f, 0}, {100.0f, 10000}, {33.3333f, 3333}};
    for (const Case& c : cases)
        EXPECT_EQ(ReplayMetadata(engine::DateTime::FromUnixSeconds(0), "T", 0, c.accuracy).accuracy,
                  c.stored)
            << c.accuracy;
    engine::DateTime withFraction = engine::DateTime::FromUnixNanoseconds(1'999'999'999);
    EXPECT_EQ(ReplayMetadata(withFraction, "T", 0, 0).timeCreated, 1);
}

TEST(ReplayMetadataTest, ParsingTable) {
    struct Case {
        const char* name;
        bool corrupted;
        int64_t time;
        const char* taskId;
        int score;
        int accuracy;
        const char* flags;
        bool favorite, old;
    } cases[] = {
        // exactly five parts: no flags
        {"replay-1700000000-Reflex-900-5000", false, 1700000000, "Reflex", 900, 5000, "", false,
         false},
        // a sixth part "fd": a favourite old replay
        {"replay-5-Grids-1-2-fd", false, 5, "Grids", 1, 2, "fd", true, true},
        {"replay-5-Micro(Flick(X-1-2-d", false, 5, "Micro-Flick-X", 1, 2, "d", false, true},
        // fewer than five parts: corrupted, nothing else set
        {"replay-5-Grids-1", true, 0, "", 0, 0, "", false, false},
        {"replay", true, 0, "", 0, 0, "", false, false},
        // numbers that do not parse read as 0; the name no longer names itself, so it is
        // handled as corrupted
        {"replay-soon-Grids-many-x", true, 0, "Grids", 0, 0, "", false, false},
        {"replay-12a-Grids-1-2", true, 0, "Grids", 1, 2, "", false, false},
        {"replay-99999999999999999999-Grids-1-2", true, 0, "Grids", 1, 2, "", false, false},
        // a name that the record would not give back: another file would be touched
        {"replay-05-Grids-1-2", true, 5, "Grids", 1, 2, "", false, false},
        {"replay-5-Grids-1-2-f-extra", true, 5, "Grids", 1, 2, "f", true, false},
        // hostile names
        {"replay-5-..-1-2", true, 5, "..", 1, 2, "", false, false},
        {"replay-5-a\\b-1-2", true, 5, "a\\b", 1, 2, "", false, false},
        {"replay-5--1-2", true, 5, "", 1, 2, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayMetadata m{std::string_view(c.name)};
        EXPECT_EQ(m.IsCorrupted(), c.corrupted);
        EXPECT_EQ(m.timeCreated, c.time);
        EXPECT_EQ(m.TaskId(), c.taskId);
        EXPECT_EQ(m.Score(), c.score);
        EXPECT_EQ(m.accuracy, c.accuracy);
        EXPECT_EQ(m.flags, c.flags);
        EXPECT_EQ(m.IsFavorite(), c.favorite);
        EXPECT_EQ(m.IsOld(), c.old);
    }
    std::string longName = "replay-5-" + std::string(200, 'a') + "-1-2";
    EXPECT_TRUE(ReplayMetadata(longName).IsCorrupted());
}

TEST(ReplayMetadataTest, FlagSettersAddOnceAndRemoveEveryOccurrence) {
    ReplayMetadata m("replay-5-Grids-1-2");
    m.SetIsFavorite(true);
    m.SetIsFavorite(true);
    EXPECT_EQ(m.flags, "f");
    m.SetIsOld(true);
    EXPECT_EQ(m.ToString(), "replay-5-Grids-1-2-fd");
    m.flags = "ffdf";
    m.SetIsFavorite(false);
    EXPECT_EQ(m.flags, "d");
    m.SetIsOld(false);
    EXPECT_EQ(m.ToString(), "replay-5-Grids-1-2");
    m.flags = "  ";  // blank flags are left out of the name
    EXPECT_EQ(m.ToString(), "replay-5-Grids-1-2");
}

}  // namespace
