// GeneralTaskInfo: a task id and name, remembered without holding the task.
#pragma once

#include <string>
#include <utility>

#include "game/tasks/TaskBase.h"

// Takes a task's id and name once, at construction, so the pair outlives the task and does not
// follow a later rename; the setters change only this copy, never the task.
class GeneralTaskInfo {
public:
    GeneralTaskInfo(std::string taskId, std::string taskName)
        : taskId(std::move(taskId)), taskName(std::move(taskName)) {}
    explicit GeneralTaskInfo(const TaskBase& task)
        : taskId(task.TaskId()), taskName(task.TaskName()) {}

    const std::string& TaskId() const { return taskId; }
    void SetTaskId(std::string id) { taskId = std::move(id); }
    const std::string& TaskName() const { return taskName; }
    void SetTaskName(std::string name) { taskName = std::move(name); }

private:
    std::string taskId;
    std::string taskName;
};
