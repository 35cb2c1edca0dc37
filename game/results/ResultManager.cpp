// ResultManager: the results database and rank values, and their JSON files.
#include "game/results/ResultManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/FileNames.h"
#include "engine/io/Files.h"
#include "game/startup/Properties.h"
#include "game/tasks/TaskType.h"

namespace {

std::map<std::string, ResultSet>& DatabaseStore() {
    static std::map<std::string, ResultSet> database;
    return database;
}

std::map<TaskType, ResultManager::RankValueCollection>& RankStore() {
    static std::map<TaskType, ResultManager::RankValueCollection> values;
    return values;
}

std::string ResultFileName(const std::string& taskId) {
    return std::string(ResultManager::ResultHeader) + taskId + ResultManager::ResultExtension;
}

void EnsureFolder() {
    engine::Files::CreateDirectories(ResultManager::ResultFolderPath());
}

std::string RankFilePath() {
    return engine::AppPaths::Combine(ResultManager::ResultFolderPath(),
                                     ResultManager::RankValuesFileName);
}

}  // namespace

std::string ResultManager::ResultFolderPath() {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), FolderResults);
}

const std::map<std::string, ResultSet>& ResultManager::Database() {
    return DatabaseStore();
}

const std::map<TaskType, ResultManager::RankValueCollection>& ResultManager::RankValues() {
    return RankStore();
}

void ResultManager::AddResults(const std::string& taskId, std::span<const Result> results) {
    auto [it, inserted] = DatabaseStore().try_emplace(taskId, taskId);
    it->second.AddResults(results);
    SaveResultToFile(it->second);
}

const ResultSet* ResultManager::GetResultSet(const std::string& taskId) {
    auto it = DatabaseStore().find(taskId);
    return it == DatabaseStore().end() ? nullptr : &it->second;
}

void ResultManager::AddRankValue(TaskType type, float value) {
    auto [it, inserted] = RankStore().try_emplace(type);
    RankValueCollection& collection = it->second;
    collection.taskType = type;
    collection.rankValues.insert(collection.rankValues.begin(), value);
    if (collection.rankValues.size() > MaxRankValues) collection.rankValues.resize(MaxRankValues);
    SaveRankValues();
}

const std::vector<float>& ResultManager::GetRankValues(TaskType type) {
    static const std::vector<float> empty;
    auto it = RankStore().find(type);
    return it == RankStore().end() ? empty : it->second.rankValues;
}

void ResultManager::SaveResultToFile(const ResultSet& set) {
    // The task id becomes part of a file name: anything but one plain name stays in memory.
    std::string fileName = ResultFileName(set.name);
    if (!engine::IsPlainFileName(fileName)) {
        engine::Log::Error("ResultManager: task id cannot name a result file: " + set.name);
        return;
    }
    EnsureFolder();
    engine::Files::WriteAllText(engine::AppPaths::Combine(ResultFolderPath(), fileName),
                                engine::ToJson(set));
}

void ResultManager::SaveAllResults() {
    for (const auto& [id, set] : DatabaseStore()) SaveResultToFile(set);
}

void ResultManager::SaveRankValues() {
    EnsureFolder();
    SerializedRankValues serialized;
    for (const auto& [type, collection] : RankStore()) serialized.rankData.push_back(collection);
    engine::Files::WriteAllText(RankFilePath(), engine::ToJson(serialized));
}

void ResultManager::LoadData() {
    LoadAllResults();
    LoadRankValues();
}

void ResultManager::LoadAllResults() {
    DatabaseStore().clear();
    std::string folder = ResultFolderPath();
    if (!engine::Files::DirectoryExists(folder)) return;
    std::vector<engine::FileInfo> files;
    try {
        files = engine::Files::List(folder, std::string(ResultHeader) + "*");
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return;
    }
    for (const engine::FileInfo& file : files) {
        try {
            ResultSet set = engine::FromJson<ResultSet>(engine::Files::ReadAllText(file.fullPath));
            DatabaseStore().insert_or_assign(set.name, std::move(set));
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
    }
}

void ResultManager::LoadRankValues() {
    RankStore().clear();
    std::string path = RankFilePath();
    if (!engine::Files::Exists(path)) return;
    try {
        auto serialized = engine::FromJson<SerializedRankValues>(engine::Files::ReadAllText(path));
        for (RankValueCollection& collection : serialized.rankData) {
            TaskType type = collection.taskType;
            RankStore().insert_or_assign(type, std::move(collection));
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
}

void ResultManager::ConvertFromOldResults() {
    Properties& record = *Properties::instance;
    // The move can run again after a failure (the old record still holds the results when it was
    // not saved): a task whose result file already exists was moved before, and may have gained
    // new results since, so its file is kept as it is.
    if (!record.results.empty()) {
        for (ResultSet& set : record.results) {
            std::string fileName = ResultFileName(set.name);
            if (engine::IsPlainFileName(fileName) &&
                engine::Files::Exists(engine::AppPaths::Combine(ResultFolderPath(), fileName)))
                continue;
            std::string name = set.name;
            DatabaseStore().insert_or_assign(name, std::move(set));
            SaveResultToFile(DatabaseStore().at(name));
        }
    }
    record.results.clear();
    if (!record.rankValues.empty() && !engine::Files::Exists(RankFilePath())) {
        for (const RankScoreSet& old : record.rankValues) {
            RankValueCollection collection;
            collection.taskType = old.category;
            collection.rankValues = old.rankScores;
            RankStore().insert_or_assign(old.category, std::move(collection));
        }
        SaveRankValues();
    }
    record.rankValues.clear();
}

void ResultManager::ClearForTests() {
    DatabaseStore().clear();
    RankStore().clear();
}
