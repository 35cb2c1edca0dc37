// Tests of the save record's upgrade from old file versions to the current one.
#include "game/startup/PropertiesVersionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/testing/Harness.h"
#include "game/results/Replays.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/GameList.h"

namespace {

// The fixtures are whole save files read from the source tree, one for each old version under
// test.
std::string Fixture(const std::string& name) {
    return engine::Files::ReadAllText(std::string(AIM_SOURCE_DIR) +
                                      "/tests/game/startup/fixtures/" + name);
}

// Each test puts an old save file in place and loads it as a start of the game would. What the
// upgrade did is then read from the record, the result files and two counters: how often new
// missions were asked for and how often "player.dat" was written.
class PropertiesVersionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameList::Clear();
        GameHooks::Get().newMission = [this] { ++newMissionCalls; };
        // The prices matter to the step that recounts the coins earned, which adds up what the
        // purchased items cost.
        GameHooks::Get().coinProductPrice = [](const std::string& id) -> std::optional<int> {
            if (id == "stage_brick") return 300;
            if (id == "weapon_gold") return 1000;
            return std::nullopt;
        };
        // The write fault hook serves as a counter here: it never throws, so the writes go
        // through. The name filter leaves out the result files, which the upgrade writes as well.
        engine::Files::SetWriteFaultHookForTests([this](const std::string& temp) {
            if (temp.find("player.dat") != std::string::npos) ++playerWrites;
        });
    }
    void TearDown() override {
        // These hooks capture the fixture, so they must be gone before it is destroyed.
        engine::Files::SetWriteFaultHookForTests(nullptr);
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        GameList::Clear();
    }

    // Starts as the game does: the fixture is "player.dat", loaded and upgraded.
    void StartWith(const std::string& fixture) {
        engine::Files::WriteAllText(PropertiesFile::FilePath(), Fixture(fixture));
        // Writing the fixture is a write to "player.dat" too, so the count starts again here and
        // covers only what LoadData writes.
        playerWrites = 0;
        // The empty record is only the fallback; the fixture is readable, so it is the one that is
        // loaded.
        PropertiesFile::LoadData(Properties());
    }

    engine::Harness harness;
    int newMissionCalls = 0;
    int playerWrites = 0;
};

TEST_F(PropertiesVersionManagerTest, VersionZeroPassesEveryStepAndSavesOnce) {
    StartWith("player-v0.json");
    const Properties& p = *Properties::instance;
    EXPECT_EQ(p.fileVersion, 11);
    EXPECT_EQ(newMissionCalls, 2);  // 4 -> 5 and 9 -> 10
    // The record is saved once after the whole chain, not after each step.
    EXPECT_EQ(playerWrites, 1);

    // Values the fixture had and the steps keep.
    EXPECT_EQ(p.crosshairDistance, 4);
    EXPECT_EQ(p.sensitivity, 120);
    // 0 -> 1, 1 -> 2, 2 -> 3
    EXPECT_TRUE(p.hitEffect);
    EXPECT_EQ(p.tppFov, 80);
    EXPECT_EQ(p.gyroAdsSensitivity, 80);
    EXPECT_EQ(p.targetColor, engine::Color(1, 0.2122642f, 0.2122642f, 1));
    EXPECT_EQ(p.stageTexture, StageTexture::GrayTile);
    EXPECT_EQ(p.countDown, 5);
    EXPECT_EQ(p.verticalAdsSensitivity, 100);
    // 4 -> 5 resets the coins; 7 -> 8 counts them again with the prices of what was bought
    // (each item once).
    EXPECT_EQ(p.coinCount, 0);
    // The coins at hand were reset to 0 before the recount, so only the prices of the two
    // purchased items remain.
    EXPECT_EQ(p.totalCoinsEarned, 300 + 1000);
    EXPECT_EQ(p.accelerationType, AccelerationType::SpeedAcceleration);
    EXPECT_TRUE(p.enableReplay && p.blurTitle && p.showTime && p.limitFps);
    EXPECT_EQ(p.languageIndex, -1);
    // 10 -> 11: floor copied from the walls; results and rank values moved to their files.
    EXPECT_EQ(p.stageFloorColor, p.stageColor);
    EXPECT_EQ(p.stageFloorTiling, 1);
    EXPECT_TRUE(p.results.empty());
    EXPECT_TRUE(p.rankValues.empty());
    // The old results must now come from the files the last step wrote, as the record no longer
    // holds them.
    ResultManager::LoadData();
    ASSERT_NE(ResultManager::GetResultSet("Reflex"), nullptr);
    EXPECT_EQ(ResultManager::GetResultSet("Reflex")->MaxScore(), 1500);
    EXPECT_TRUE(ResultManager::GetRankValues(TaskType::Flicking).empty());  // 3 -> 4 cleared them

    // The saved file is the upgraded record.
    auto saved =
        engine::FromJson<Properties>(engine::Files::ReadAllText(PropertiesFile::FilePath()));
    EXPECT_EQ(saved.fileVersion, 11);
}

// The stored version decides where the chain begins. Earlier steps would have set the countdown to
// 5, the coins to 0 and the language to -1, so the fixture's 7, 35 and 2 show that those steps
// were skipped.
TEST_F(PropertiesVersionManagerTest, VersionTenRunsOnlyTheLastStep) {
    StartWith("player-v10.json");
    const Properties& p = *Properties::instance;
    EXPECT_EQ(p.fileVersion, 11);
    EXPECT_EQ(newMissionCalls, 0);
    EXPECT_EQ(p.countDown, 7);  // not reset by 1 -> 2
    EXPECT_FALSE(p.hitEffect);
    EXPECT_EQ(p.languageIndex, 2);
    EXPECT_EQ(p.coinCount, 35);
    EXPECT_EQ(p.stageFloorTexture, StageTexture::LightGrid);
    EXPECT_EQ(p.stageFloorColor, engine::Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(p.stageFloorTiling, 2.5f);

    ResultManager::LoadData();
    EXPECT_EQ(ResultManager::GetResultSet("Reflex")->ResultCount(), 2);
    EXPECT_EQ(ResultManager::GetResultSet("Grids")->ResultCount(), 1);
    // The rank values reach their file here because the step from 3 to 4, which clears them, is
    // not run.
    EXPECT_EQ(ResultManager::GetRankValues(TaskType::Flicking), (std::vector<float>{20, 15}));
    EXPECT_EQ(ResultManager::GetRankValues(TaskType::Precision), (std::vector<float>{5}));
    // No custom-task or playlist feature took the old ones yet: they stay in the record.
    EXPECT_EQ(p.customTasks.size(), 2u);
    EXPECT_EQ(p.playlists.size(), 1u);
}

// The mark is a "d" among the flags at the end of the file name. A name without flags gains a new
// part, "-5000" to "-5000-d", and one with flags gets a letter more, "-f" to "-fd".
TEST_F(PropertiesVersionManagerTest, VersionTenMarksStoredReplaysOld) {
    // The replays must be in the folder before the load, since the upgrade marks only what it
    // finds there.
    Replays::CreateFolder();
    for (const char* name : {"replay-10-Reflex-100-5000", "replay-11-Grids-5-100-f"})
        engine::Files::WriteAllText(Replays::ReplayFolderPath() + "/" + name, "x");
    StartWith("player-v10.json");
    std::vector<std::string> names;
    for (const ReplayMetadata& m : Replays::GetReplayFilesFromNew()) {
        EXPECT_TRUE(m.IsOld());
        names.push_back(m.ToString());
    }
    // Sorting keeps the check independent of the order in which the folder is listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"replay-10-Reflex-100-5000-d",
                                               "replay-11-Grids-5-100-fd"}));
}

// A record from a newer version than the current 11 is neither upgraded nor set back, and it is
// not written, so its data stays as it was.
TEST_F(PropertiesVersionManagerTest, VersionTwelveIsLeftAlone) {
    std::string text = Fixture("player-v12.json");
    Properties before = engine::FromJson<Properties>(text);
    engine::Files::WriteAllText(PropertiesFile::FilePath(), text);
    playerWrites = 0;
    PropertiesFile::LoadData(Properties());
    EXPECT_EQ(engine::ToJson(*Properties::instance), engine::ToJson(before));
    EXPECT_EQ(playerWrites, 0);
}

TEST_F(PropertiesVersionManagerTest, SevenToEightRecountsRankedRunsByType) {
    TaskDefinitionCollection catalogue;
    // Only the name and type matter to the recount: the name matches a stored result to its task,
    // and the type picks the counter.
    auto def = [](const char* name, TaskType type) {
        auto m = std::make_shared<TaskMetaDataOfficialRanked>();
        m->name = name;
        m->taskType = type;
        m->borderScore = {0, 100};
        return std::shared_ptr<const TaskMetaDataOfficialRanked>(m);
    };
    catalogue.flicking = {def("FlickA", TaskType::Flicking), def("FlickB", TaskType::Flicking)};
    catalogue.tracking = {def("TrackA", TaskType::Tracking)};
    // This task is in the catalogue but has no ranked type, which is a different case from an id
    // that the catalogue lacks.
    catalogue.bots = {def("Warmup", TaskType::Unranked)};
    // The catalogue must be filled before the load, because the step from 7 to 8 looks up the task
    // types in it.
    GameList::InitializeList(catalogue);
    // Old custom tasks are kept as raw JSON, so this feature hook has to count the runs inside the
    // text.
    GameHooks::Get().oldCustomTaskResultCount = [](const StoredJson& task) {
        return int(nlohmann::json::parse(task.text).at("results").size());
    };

    StartWith("player-v7.json");
    const Properties& p = *Properties::instance;
    // The runs of both flicking tasks are added up and replace the stored total; adding them to it
    // would give 103.
    EXPECT_EQ(p.totalFlickingPlayed, 3 + 1);  // the stored 99 is replaced
    EXPECT_EQ(p.totalTrackingPlayed, 2);
    EXPECT_EQ(p.totalPrecisionPlayed, 0);  // Unranked and unknown ids add nothing
    EXPECT_EQ(p.totalCustomPlayed, 3 + 0);
    // The 250 coins still at hand plus the 1000 paid for the purchased item.
    EXPECT_EQ(p.totalCoinsEarned, 250 + 1000);
}

TEST_F(PropertiesVersionManagerTest, AFailedStepStopsThereAndTheNextStartGoesOn) {
    GameHooks::Get().newMission = [this] {
        // The first call belongs to the step from 4 to 5 and passes; the second, in the step from
        // 9 to 10, throws.
        if (++newMissionCalls == 2) throw std::runtime_error("mission templates missing");
    };
    engine::LogCapture log;
    StartWith("player-v0.json");
    // The version advances only after a step has finished, so it names the point from which the
    // next start must go on.
    EXPECT_EQ(Properties::instance->fileVersion, 9);  // 9 -> 10 threw
    // The results are still in the record, because the step that moves them to files comes after
    // the one that failed.
    EXPECT_TRUE(Properties::instance->results.size() == 1);
    EXPECT_TRUE(log.Contains("mission templates missing"));
    // A stopped upgrade writes nothing by itself, so the file still holds the version 0 record.
    EXPECT_EQ(playerWrites, 0);

    // The in-memory record is saved at the next save point; the next start continues at 9.
    PropertiesFile::SaveData();
    GameHooks::Get().newMission = [this] { ++newMissionCalls; };
    // The step that failed is run again, now with a working hook, and the last step follows it.
    PropertiesFile::LoadData(Properties());
    EXPECT_EQ(Properties::instance->fileVersion, 11);
    ResultManager::LoadData();
    // One result, not two: the interrupted upgrade neither lost nor doubled it.
    EXPECT_EQ(ResultManager::GetResultSet("Reflex")->ResultCount(), 1);
}

// Moving old items does not depend on the file version. The first start reaches version 11 with
// the items still in the record, and a later start moves them once the hooks exist.
TEST_F(PropertiesVersionManagerTest, OldItemsMoveOnceTheirFeatureCanTakeThem) {
    StartWith("player-v10.json");  // no converter yet: both old custom tasks stay
    ASSERT_EQ(Properties::instance->customTasks.size(), 2u);

    std::vector<std::string> moved, movedPlaylists;
    GameHooks::Get().convertOldCustomTask = [&](const StoredJson& t) { moved.push_back(t.text); };
    GameHooks::Get().convertOldPlaylist = [&](const StoredJson& t) {
        movedPlaylists.push_back(t.text);
    };
    playerWrites = 0;
    PropertiesFile::LoadData(Properties());  // a later start, at version 11
    // The converter gets the stored text of each task unchanged and in the order of the list.
    EXPECT_EQ(moved, (std::vector<std::string>{R"({"taskId":"old-a"})", R"({"taskId":"old-b"})"}));
    EXPECT_EQ(movedPlaylists.size(), 1u);
    EXPECT_TRUE(Properties::instance->customTasks.empty());
    EXPECT_TRUE(Properties::instance->playlists.empty());
    // The emptied lists are saved during the same load; otherwise the next start would read the
    // old items again and convert them twice.
    EXPECT_EQ(playerWrites, 1);

    PropertiesFile::LoadData(Properties());  // nothing is moved twice
    EXPECT_EQ(moved.size(), 2u);
}

}  // namespace
