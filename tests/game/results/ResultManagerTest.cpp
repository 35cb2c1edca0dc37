// Tests of the results database, the rank values and their files.
#include "game/results/ResultManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/testing/Harness.h"
#include "game/startup/Properties.h"
#include "game/tasks/TaskType.h"

namespace {

// Exercises the static ResultManager, which holds results per task and rank values per task type
// in memory and writes additions to files in the result folder. The tests add data, then either
// read a file directly or call a load method, which shows what really reached the disk.
// ClearForTests runs before and after each test because the memory is shared; it drops what is in
// memory but leaves the files, and the conversion test relies on that to imitate a restart.
class ResultManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResultManager::ClearForTests();
        Properties::ResetForTests();
    }
    void TearDown() override { ResultManager::ClearForTests(); }

    std::string ResultsPath(const std::string& name) const {
        return engine::AppPaths::Combine(ResultManager::ResultFolderPath(), name);
    }

    engine::Harness harness;
};

// The tests tell results apart by score alone; the other fields are fixed filler.
Result R(float score, float accuracy = 50) {
    Result r;
    r.score = score;
    r.accuracy = accuracy;
    r.killTimeSecond = 0.5f;
    r.hitCount = 3;
    return r;
}

TEST_F(ResultManagerTest, AddResultsAppendsAndWritesTheTaskFile) {
    std::vector<Result> first{R(100)};
    ResultManager::AddResults("Reflex", first);
    std::vector<Result> second{R(200), R(300)};
    ResultManager::AddResults("Reflex", second);

    const ResultSet* set = ResultManager::GetResultSet("Reflex");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->ResultCount(), 3);
    // A task without results gives null, not an empty set, so callers have to check.
    EXPECT_EQ(ResultManager::GetResultSet("Other"), nullptr);

    // Read straight from the file with no save call before it, so AddResults itself must have
    // written all three results.
    auto onDisk =
        engine::FromJson<ResultSet>(engine::Files::ReadAllText(ResultsPath("result-Reflex.res")));
    EXPECT_EQ(onDisk.name, "Reflex");
    ASSERT_EQ(onDisk.results.size(), 3u);
    EXPECT_EQ(onDisk.results[2].score, 300.0f);
}

TEST_F(ResultManagerTest, ResultsAreNeverCapped) {
    for (int i = 0; i < 250; ++i) {
        Result r = R(float(i));
        // The span views the loop's own variable, which lives just long enough for this call.
        ResultManager::AddResults("Reflex", std::span<const Result>(&r, 1));
    }
    // Reloading makes the count come from the file, so a cap applied while writing or reading
    // would show up too.
    ResultManager::LoadAllResults();
    EXPECT_EQ(ResultManager::GetResultSet("Reflex")->ResultCount(), 250);
}

TEST_F(ResultManagerTest, RankValuesAreNewestFirstAndKeepAtMostHundred) {
    for (int i = 1; i <= 101; ++i) ResultManager::AddRankValue(TaskType::Flicking, float(i));
    const auto& values = ResultManager::GetRankValues(TaskType::Flicking);
    ASSERT_EQ(values.size(), 100u);
    EXPECT_EQ(values.front(), 101.0f);  // newest
    EXPECT_EQ(values.back(), 2.0f);     // 1, the oldest, was dropped
    // Unlike GetResultSet, a type without values gives an empty list.
    EXPECT_TRUE(ResultManager::GetRankValues(TaskType::Tracking).empty());

    // Unranked tasks keep their values like the others.
    ResultManager::AddRankValue(TaskType::Unranked, 7);
    // After reloading, the order and the limit of 100 must be the same as before.
    ResultManager::LoadRankValues();
    EXPECT_EQ(ResultManager::GetRankValues(TaskType::Flicking).size(), 100u);
    EXPECT_EQ(ResultManager::GetRankValues(TaskType::Flicking).front(), 101.0f);
    EXPECT_EQ(ResultManager::GetRankValues(TaskType::Unranked).front(), 7.0f);
}

// Collections are ordered by type number and not by first use: Tracking is added first, yet type 0
// leads. The whole text is compared, so a change in key names, order or spacing fails here.
TEST_F(ResultManagerTest, RankFileHoldsOneCollectionPerType) {
    ResultManager::AddRankValue(TaskType::Tracking, 12.5f);
    ResultManager::AddRankValue(TaskType::Flicking, 3);
    EXPECT_EQ(engine::Files::ReadAllText(ResultsPath("rank-results.res")),
              R"({"rankData":[{"taskType":0,"rankValues":[3]},)"
              R"({"taskType":1,"rankValues":[12.5]}]})");
}

TEST_F(ResultManagerTest, LoadSkipsBrokenFilesAndKeepsTheRest) {
    std::vector<Result> one{R(100)};
    ResultManager::AddResults("Reflex", one);
    ResultManager::AddResults("Grids", one);
    engine::Files::WriteAllText(ResultsPath("result-Broken.res"), "{not json");
    engine::Files::WriteAllText(ResultsPath("other.txt"), "ignored: not a result file");

    // Capture begins after the files are written, so the count below covers loading alone. The
    // broken file logs one error, while "other.txt" doesn't match the result name pattern and logs
    // none.
    engine::LogCapture log;
    ResultManager::LoadAllResults();
    EXPECT_EQ(ResultManager::Database().size(), 2u);
    EXPECT_NE(ResultManager::GetResultSet("Grids"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);

    // This is valid JSON of the wrong shape, an array where an object is expected, and it must
    // load as no rank values.
    engine::Files::WriteAllText(ResultsPath("rank-results.res"), "[]");
    ResultManager::LoadRankValues();
    EXPECT_TRUE(ResultManager::RankValues().empty());
}

// The id contains a path separator, so it can't become part of a file name in the result folder.
// The result stays available in memory, one error is logged and no file is written for it.
TEST_F(ResultManagerTest, ATaskIdThatIsNoFileNameStaysInMemory) {
    std::vector<Result> one{R(100)};
    engine::LogCapture log;
    ResultManager::AddResults("../escape", one);
    EXPECT_NE(ResultManager::GetResultSet("../escape"), nullptr);
    EXPECT_FALSE(engine::Files::Exists(
        engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), "escape.res")));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(ResultManagerTest, ConvertFromOldResultsMovesThemOutOfTheRecordOnce) {
    Properties& p = *Properties::instance;
    ResultSet old("Reflex");
    old.AddResult(R(100));
    old.AddResult(R(150));
    p.results.push_back(old);
    RankScoreSet ranks(TaskType::Precision);
    ranks.rankScores = {30, 20, 10};
    p.rankValues.push_back(ranks);
    // A copy taken before the conversion, which empties both lists in the live record.
    Properties saved = p;  // as the old player.dat still holds it

    ResultManager::ConvertFromOldResults();
    EXPECT_TRUE(p.results.empty());
    EXPECT_TRUE(p.rankValues.empty());
    // Loads from the files, so the converted data must have been written and not just held in
    // memory.
    ResultManager::LoadData();
    EXPECT_EQ(ResultManager::GetResultSet("Reflex")->ResultCount(), 2);
    EXPECT_EQ(ResultManager::GetRankValues(TaskType::Precision), (std::vector<float>{30, 20, 10}));

    // A run after the move adds a result; then the move runs again from the unsaved old record:
    // nothing is duplicated and the newer result is kept.
    std::vector<Result> newer{R(500)};
    ResultManager::AddResults("Reflex", newer);
    ResultManager::AddRankValue(TaskType::Precision, 40);
    *Properties::instance = saved;
    // Clears the memory but not the files, as after a restart with the old record still in place.
    ResultManager::ClearForTests();
    ResultManager::ConvertFromOldResults();
    ResultManager::LoadData();
    // The two old results are already in the file beside the newer one, so the count stays 3;
    // adding them again would give 5.
    EXPECT_EQ(ResultManager::GetResultSet("Reflex")->ResultCount(), 3);
    // The 40 added after the first move stays in front, so the old list neither replaces the
    // file's list nor is added to it.
    EXPECT_EQ(ResultManager::GetRankValues(TaskType::Precision),
              (std::vector<float>{40, 30, 20, 10}));
}

}  // namespace
