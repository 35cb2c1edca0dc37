// ResultManager: the results database and rank values, and their JSON files.
#include "game/results/ResultManager.h"

#include <exception>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/FileNames.h"
#include "engine/io/Files.h"
#include "game/startup/Properties.h"
#include "game/tasks/TaskType.h"

namespace {

// Holds result sets by task id and rank values by task type in two in-memory stores and mirrors
// them to JSON files in the results folder. Adding changes the store first and then rewrites the
// affected file, one per task for results and a single shared one for rank values. Saves and loads
// go through BackedUpFile, which keeps a backup to fall back on. Loading clears a store before
// filling it from disk, so whatever never reached a file is lost by it.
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

// The file or its backup exists.
bool HasVersion(const std::string& path) {
    engine::BackedUpFile file(path);
    return engine::Files::Exists(file.Path()) || engine::Files::Exists(file.BackupPath());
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
    // An existing set is left alone; a new one is constructed from the id, so its name equals its
    // key. SaveResultToFile builds the file name from that name.
    auto [it, inserted] = DatabaseStore().try_emplace(taskId, taskId);
    it->second.AddResults(results);
    // If this throws, the results are already in the store and go out with the task's next
    // successful save.
    SaveResultToFile(it->second);
}

const ResultSet* ResultManager::GetResultSet(const std::string& taskId) {
    // The pointer survives additions of other tasks, since map nodes do not move, but not
    // LoadAllResults or ClearForTests, which clear the store.
    auto it = DatabaseStore().find(taskId);
    return it == DatabaseStore().end() ? nullptr : &it->second;
}

void ResultManager::AddRankValue(TaskType type, float value) {
    auto [it, inserted] = RankStore().try_emplace(type);
    RankValueCollection& collection = it->second;
    // A newly created collection has a default type, and LoadRankValues takes its key from this
    // field.
    collection.taskType = type;
    collection.rankValues.insert(collection.rankValues.begin(), value);
    // The newest value is at the front, so with 100 stored the insert makes 101 and the resize
    // drops the oldest.
    if (collection.rankValues.size() > MaxRankValues) collection.rankValues.resize(MaxRankValues);
    SaveRankValues();
}

const std::vector<float>& ResultManager::GetRankValues(TaskType type) {
    // Static, so that the returned reference outlives the call.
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
    engine::BackedUpFile(engine::AppPaths::Combine(ResultFolderPath(), fileName))
        .Save(engine::ToJson(set), engine::JsonVersionCheck<ResultSet>());
}

void ResultManager::SaveAllResults() {
    for (const auto& [id, set] : DatabaseStore()) SaveResultToFile(set);
}

void ResultManager::SaveRankValues() {
    EnsureFolder();
    SerializedRankValues serialized;
    for (const auto& [type, collection] : RankStore()) serialized.rankData.push_back(collection);
    engine::BackedUpFile(RankFilePath())
        .Save(engine::ToJson(serialized), engine::JsonVersionCheck<SerializedRankValues>());
}

void ResultManager::LoadData() {
    LoadAllResults();
    LoadRankValues();
}

void ResultManager::LoadAllResults() {
    DatabaseStore().clear();
    std::string folder = ResultFolderPath();
    if (!engine::Files::DirectoryExists(folder)) return;
    // Each task's file, or its backup alone where an interrupted save left only that.
    const std::string pattern = std::string(ResultHeader) + "*" + ResultExtension;
    // A set, so a task with both a file and a backup is loaded once: "result-a.res.bak" loses its
    // last 4 characters and becomes "result-a.res" again. The rank file does not match the
    // pattern.
    std::set<std::string> files;
    try {
        for (const engine::FileInfo& file : engine::Files::List(folder, pattern))
            files.insert(file.fullPath);
        for (const engine::FileInfo& file : engine::Files::List(folder, pattern + ".bak"))
            files.insert(file.fullPath.substr(0, file.fullPath.size() - 4));
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        // The store was cleared above, so a failed listing leaves it empty.
        return;
    }
    for (const std::string& path : files) {
        // A version names its own task: one that names another (a damaged name) is not whole.
        const std::string fileName = std::filesystem::path(path).filename().string();
        ResultSet set;
        auto read = [&](std::span<const uint8_t> bytes) {
            // The set is filled before the comparison because the name comes from inside the JSON:
            // a set named "b" found in "result-a.res" is refused.
            auto grade = engine::JsonVersionReader(set)(bytes);
            return ResultFileName(set.name) == fileName ? grade
                                                        : engine::BackedUpFile::Grade::Refused;
        };
        if (engine::BackedUpFile(path).Load(read) != engine::BackedUpFile::Source::Nothing)
            DatabaseStore().insert_or_assign(set.name, std::move(set));
    }
}

void ResultManager::LoadRankValues() {
    RankStore().clear();
    SerializedRankValues serialized;
    if (engine::BackedUpFile(RankFilePath()).Load(engine::JsonVersionReader(serialized)) ==
        engine::BackedUpFile::Source::Nothing)
        return;
    for (RankValueCollection& collection : serialized.rankData) {
        // Read before the collection is moved from. When a type is listed twice, the last entry
        // wins.
        TaskType type = collection.taskType;
        RankStore().insert_or_assign(type, std::move(collection));
    }
}

void ResultManager::ConvertFromOldResults() {
    // Properties::instance must be set before this is called.
    Properties& record = *Properties::instance;
    // The move can run again after a failure (the old record still holds the results when it was
    // not saved): a task whose result file already exists was moved before, and may have gained
    // new results since, so its file is kept as it is.
    if (!record.results.empty()) {
        for (ResultSet& set : record.results) {
            std::string fileName = ResultFileName(set.name);
            // A name that is not plain skips the file check and is still taken into the store;
            // SaveResultToFile then logs it and writes nothing.
            if (engine::IsPlainFileName(fileName) &&
                HasVersion(engine::AppPaths::Combine(ResultFolderPath(), fileName)))
                continue;
            // Copied because the set is moved from on the next line and the look-up after it still
            // needs the name.
            std::string name = set.name;
            DatabaseStore().insert_or_assign(name, std::move(set));
            SaveResultToFile(DatabaseStore().at(name));
        }
    }
    // Reached only when no save threw. This empties the record in memory; the method does not
    // write the record itself.
    record.results.clear();
    // All types share one file, so its existence decides for all of them at once, unlike the check
    // per task above.
    if (!record.rankValues.empty() && !HasVersion(RankFilePath())) {
        for (const RankScoreSet& old : record.rankValues) {
            RankValueCollection collection;
            collection.taskType = old.category;
            collection.rankValues = old.rankScores;
            RankStore().insert_or_assign(old.category, std::move(collection));
        }
        // One write after the loop is enough, since it covers the whole store.
        SaveRankValues();
    }
    record.rankValues.clear();
}

// Empties memory only: the files stay, and LoadData would read them again.
void ResultManager::ClearForTests() {
    DatabaseStore().clear();
    RankStore().clear();
}
