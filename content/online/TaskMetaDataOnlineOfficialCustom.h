// The record of a downloaded custom task: its catalogue item and the uploader's record.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "engine/net/BackendRecords.h"
#include "game/tasks/TaskMetaDataOfficialCustom.h"

// Cached as "taskCache/ooc_<item id>.ooc": the compressed record {"cachedProfileJson",
// "customMetaData"}. The nested record keeps the uploader's own id, name and description; the
// downloaded task is known by the item's id, title and description.
class TaskMetaDataOnlineOfficialCustom {
public:
    static constexpr const char* FolderOnlineTask = "taskCache";
    static constexpr const char* FilenameHeaderOnlineOfficial = "";
    static constexpr const char* ExtensionOnlineOfficial = "ooc";

    TaskMetaDataOnlineOfficialCustom() = default;
    TaskMetaDataOnlineOfficialCustom(engine::backend::CatalogItem catalogItem,
                                     TaskMetaDataOfficialCustom downloadedMetaData);

    static std::string ToTaskId(const std::string& onlineId) { return "ooc_" + onlineId; }

    std::string TaskName() const;
    const std::string& OriginalTaskId() const { return customMetaData.OriginalTaskId(); }
    std::string TaskId() const { return ToTaskId(cachedProfile.Id); }
    std::string FileName() const;
    std::string FilePath() const;
    const engine::backend::CatalogItem& CatalogProfile() const { return cachedProfile; }
    const TaskMetaDataOfficialCustom& CustomMetaData() const { return customMetaData; }

    // Writes the file atomically; throws engine::IoError, also when the item id is not a
    // backend id (the id names the file).
    void SaveAsFile();
    // Every readable "*.ooc" of "taskCache", oldest first; unreadable files are logged, skipped.
    static std::vector<std::shared_ptr<TaskMetaDataOnlineOfficialCustom>> LoadAllFromFile();
    // The record held in one file's bytes; empty (logged) when they give no record or item.
    static std::shared_ptr<TaskMetaDataOnlineOfficialCustom> FromFileBytes(
        std::span<const uint8_t> bytes);
    void DeleteFile() const;
    // Ignored when empty; else replaces the item and saves the file again.
    void UpdateCatalogProfile(const std::optional<engine::backend::CatalogItem>& catalogItem);

    // The downloaded custom-task record from its compressed bytes, checked for the form a
    // record of this game has; empty (logged) otherwise.
    static std::optional<TaskMetaDataOfficialCustom> ReadCustomRecord(
        std::span<const uint8_t> bytes);
    static bool IsUsableCustomRecord(const TaskMetaDataOfficialCustom& record);

    AIM_FIELDS(TaskMetaDataOnlineOfficialCustom, cachedProfileJson, customMetaData)

private:
    std::string cachedProfileJson;
    TaskMetaDataOfficialCustom customMetaData;
    engine::backend::CatalogItem cachedProfile;  // not serialised: rebuilt from the JSON
};
