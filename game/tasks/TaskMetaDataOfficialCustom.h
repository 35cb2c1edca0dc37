// TaskMetaDataOfficialCustom: the record of one custom task made on the device.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"

// Immutable once made. Its files and share codes are handled by the custom-task module through
// the hooks below; until that module sets them, nothing is loaded, saved or removed.
class TaskMetaDataOfficialCustom {
public:
    TaskMetaDataOfficialCustom() = default;
    TaskMetaDataOfficialCustom(std::string taskName, std::string description,
                               std::string originalTaskId, std::string taskId,
                               std::string parameters)
        : taskName(std::move(taskName)),
          description(std::move(description)),
          originalTaskId(std::move(originalTaskId)),
          taskId(std::move(taskId)),
          parameters(std::move(parameters)) {}

    const std::string& TaskName() const { return taskName; }
    const std::string& Description() const { return description; }
    // Id of the ranked task whose controller this task customises.
    const std::string& OriginalTaskId() const { return originalTaskId; }
    const std::string& TaskId() const { return taskId; }
    // Base64 of the parameter blob.
    const std::string& Parameters() const { return parameters; }
    // The parameter blob; empty when the text is not Base64.
    std::vector<uint8_t> ParameterBytes() const;

    AIM_FIELDS(TaskMetaDataOfficialCustom, taskName, description, originalTaskId, taskId,
               parameters)

    // Every record of the "customTasks" folder, oldest file first.
    static std::function<std::vector<std::shared_ptr<const TaskMetaDataOfficialCustom>>()>
        LoadAllFromFile;
    static std::function<void(const TaskMetaDataOfficialCustom&)> SaveAsFile;
    static std::function<void(const TaskMetaDataOfficialCustom&)> RemoveFile;

private:
    std::string taskName;
    std::string description;
    std::string originalTaskId;
    std::string taskId;
    std::string parameters;
};
