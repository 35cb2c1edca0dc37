// ResultManager: every task's results and the rank values per task type, with their files.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "game/results/Result.h"
#include "game/results/ResultSet.h"

#include "game/tasks/TaskType.h"

class ResultManager {
public:
    static constexpr const char* FolderResults = "results";
    static constexpr const char* ResultHeader = "result-";
    static constexpr const char* ResultExtension = ".res";
    static constexpr const char* RankValuesFileName = "rank-results.res";
    static constexpr size_t MaxRankValues = 100;

    struct RankValueCollection {
        TaskType taskType{};
        std::vector<float> rankValues;  // newest first
        AIM_FIELDS(RankValueCollection, taskType, rankValues)
    };
    struct SerializedRankValues {
        std::vector<RankValueCollection> rankData;
        AIM_FIELDS(SerializedRankValues, rankData)
    };

    // Appends the results to the task's set (creating it) and rewrites the set's file. A task id
    // that cannot be a file name keeps its results in memory only (logged).
    static void AddResults(const std::string& taskId, std::span<const Result> results);
    static const ResultSet* GetResultSet(const std::string& taskId);
    // Inserts at the front, keeps the newest 100, rewrites the rank file.
    static void AddRankValue(TaskType type, float value);
    // Newest first; empty when the type has none.
    static const std::vector<float>& GetRankValues(TaskType type);

    static const std::map<std::string, ResultSet>& Database();
    static const std::map<TaskType, RankValueCollection>& RankValues();

    // File writes throw engine::IoError; callers that must go on catch it.
    static void SaveResultToFile(const ResultSet& set);
    static void SaveAllResults();
    static void SaveRankValues();

    // LoadAllResults, then LoadRankValues. A file that does not read (or names another task) is
    // read from its backup; with neither it is logged and skipped.
    static void LoadData();
    static void LoadAllResults();
    static void LoadRankValues();
    // Moves results and rank values out of an old save record into their files.
    static void ConvertFromOldResults();

    static std::string ResultFolderPath();
    static void ClearForTests();
};
