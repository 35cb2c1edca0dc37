// Downloaded task bytes -> a cached downloaded task, or the failure alert with its code.
#include "content/online/TaskDownloader.h"

#include <exception>

#include "content/online/CatalogItemExtension.h"
#include "content/online/TaskMetaDataOnlineOfficialCustom.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "engine/core/Log.h"
#include "engine/l10n/LocalizationSettings.h"
#include "game/tasks/GameList.h"
#include "menus/AlertManager.h"

// Takes downloaded bytes through a chain of checks that ends in a saved and registered task.
// PrepareTask tests for data, then the type tag, then the record, then the id, and only then
// writes the file and tells GameList. Each null return sets failureCode first, while success
// leaves it at 0. OnDownloadComplete relies on that pairing: a task goes to the completion
// callback, and null becomes an alert with the code.
std::shared_ptr<TaskOnlineOfficialCustom> TaskDownloader::PrepareTask(
    const std::optional<std::vector<uint8_t>>& bytes, const std::optional<std::string>& typeTag,
    const engine::backend::CatalogItem& catalogItem, int& failureCode) {
    engine::Log::Info("Downloaded " + (bytes ? std::to_string(bytes->size()) : std::string()) +
                      " bytes of type " + typeTag.value_or(""));
    failureCode = 0;
    if (!bytes) {
        failureCode = CodeNoData;
        return nullptr;
    }
    std::string type = typeTag.value_or("");
    // Tested before the general type check, which would also catch this tag and report 100 instead
    // of 101.
    if (type == TypeTaskEditorCustom) {
        failureCode = CodeEditorTask;
        return nullptr;
    }
    if (type != TypeTaskOfficialCustom) {
        failureCode = CodeWrongType;
        return nullptr;
    }
    auto record = TaskMetaDataOnlineOfficialCustom::ReadCustomRecord(*bytes);
    if (!record) {
        engine::Log::Error("Failed to deserialize metadata");
        failureCode = CodeUnreadableRecord;
        return nullptr;
    }
    engine::Log::Info("Downloaded task " + record->TaskName() + " (" + record->TaskId() + ")");
    // Built from the catalogue item as well as the record, so the id checked next is that of the
    // combined metadata.
    auto metadata = std::make_shared<TaskMetaDataOnlineOfficialCustom>(catalogItem, *record);
    // The item id names the cache file and the task: anything but a plain backend id is refused
    // before a file is written.
    if (!GameList::IsWellFormedOnlineTaskId(metadata->TaskId())) {
        engine::Log::Error("Downloaded item has no usable id");
        failureCode = CodeUnreadableRecord;
        return nullptr;
    }
    // A failed write is turned into code 901 here, so no exception reaches the download callback.
    // Registration comes after this block, so GameList isn't given a task whose save threw.
    try {
        metadata->SaveAsFile();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        failureCode = CodeUnreadableRecord;
        return nullptr;
    }
    auto task = std::make_shared<TaskOnlineOfficialCustom>(metadata);
    GameList::CacheDownloadedOnlineOfficialTask(task);
    return task;
}

void TaskDownloader::OnDownloadComplete(const std::optional<std::vector<uint8_t>>& bytes,
                                        const std::optional<std::string>& typeTag,
                                        const engine::backend::CatalogItem& catalogItem,
                                        PreparationComplete onPreparationComplete,
                                        std::function<void()> onDownloadFailed) {
    int code = 0;
    auto task = PrepareTask(bytes, typeTag, catalogItem, code);
    if (task) {
        if (onPreparationComplete) onPreparationComplete(task);
        return;
    }
    using engine::LocalizationSettings;
    // The alert is raised before onDownloadFailed, so the caller's clean-up, such as closing a
    // progress overlay, runs after the alert call.
    PlatformManagers::AlertManager::Alert(
        LocalizationSettings::GetLocalizedString("NativeText", "TaskDownloadFailed"),
        LocalizationSettings::GetLocalizedString("NativeText", "TaskDownloadFailedMessage",
                                                 CatalogItemExtension::GetName(catalogItem), code));
    if (onDownloadFailed) onDownloadFailed();
}
