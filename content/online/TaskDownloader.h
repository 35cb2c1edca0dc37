// Turns downloaded task bytes into a cached, registered downloaded task, or a failure alert.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/BackendRecords.h"

class TaskOnlineOfficialCustom;

class TaskDownloader {
public:
    // Failure codes shown in the alert.
    static constexpr int CodeWrongType = 100;         // not a task of this game
    static constexpr int CodeEditorTask = 101;        // a task of the old editor
    static constexpr int CodeNoData = 200;            // the download failed or had no content
    static constexpr int CodeUnreadableRecord = 901;  // the bytes are not a usable task record

    static constexpr const char* TypeTaskOfficialCustom = "TaskOfficialCustom";
    static constexpr const char* TypeTaskEditorCustom = "TaskEditorCustom";

    using PreparationComplete = std::function<void(std::shared_ptr<TaskOnlineOfficialCustom>)>;

    // On success saves "taskCache/ooc_<id>.ooc", registers the task as "ooc_<id>" and passes
    // it on; on failure shows the "TaskDownloadFailed" alert with the code, then calls
    // `onDownloadFailed` when given.
    static void OnDownloadComplete(const std::optional<std::vector<uint8_t>>& bytes,
                                   const std::optional<std::string>& typeTag,
                                   const engine::backend::CatalogItem& catalogItem,
                                   PreparationComplete onPreparationComplete,
                                   std::function<void()> onDownloadFailed);

    // The task from the bytes, or the failure code (no alert, nothing registered on failure).
    static std::shared_ptr<TaskOnlineOfficialCustom> PrepareTask(
        const std::optional<std::vector<uint8_t>>& bytes, const std::optional<std::string>& typeTag,
        const engine::backend::CatalogItem& catalogItem, int& failureCode);
};
