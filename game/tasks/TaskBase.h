// TaskBase: the one handle of a playable task used by lists, playlists, play and results.
#pragma once

#include <functional>
#include <memory>
#include <string>

class TaskControllerBase;
class TaskScoreManager;

class TaskBase {
public:
    using TaskNameSetter = std::function<void(const std::string&)>;

    virtual ~TaskBase() = default;

    // The name shown to the player.
    virtual std::string TaskName() const = 0;
    virtual std::string TaskId() const = 0;
    // Whether the custom-task editor may start from this task.
    virtual bool IsCustomizable() const = 0;
    // Whether the run uses the full-auto weapon.
    virtual bool IsFullAuto() const = 0;
    // A fresh controller copy configured for this task; the caller owns it for one run.
    // Null when the task has no controller (a custom task whose base task is unknown).
    virtual std::unique_ptr<TaskControllerBase> GetTaskController() const = 0;
    // The task's own bookkeeping after a finished run.
    virtual void SetStatistics(const TaskScoreManager& scoreManager) = 0;
    // Calls `setter` at once with the current name (and, where the name can change, again on
    // every change). Returns the id RemoveTaskNameSetter takes.
    virtual int AddTaskNameSetter(TaskNameSetter setter) = 0;
    virtual void RemoveTaskNameSetter(int id) = 0;
};

// Base of the ranked and custom tasks of the built-in catalogue.
class TaskOfficialBase : public TaskBase {};
