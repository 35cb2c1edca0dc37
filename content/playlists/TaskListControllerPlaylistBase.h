// TaskListControllerPlaylistBase: a task picker of the playlist editor; a confirmed task (the
// selected row tapped again) goes to the editor through the task-added callback.
#pragma once

#include <functional>
#include <memory>

#include "menus/training/TaskListControllerBase.h"

class TaskListControllerPlaylistBase : public TaskListControllerBase {
public:
    using TaskAddedCallback = std::function<void(std::shared_ptr<TaskBase>)>;

    void Initialize(TaskAddedCallback callback) { taskAddedCallback = std::move(callback); }
    void OnTaskConfirmed(const std::shared_ptr<TaskBase>& task) {
        if (taskAddedCallback) taskAddedCallback(task);
    }

protected:
    bool WantsUpdates() const override { return false; }
    TaskAddedCallback taskAddedCallback;
};

// The ranked and custom pickers: the first tap selects a row, a tap on the selected row
// confirms its task. `TTask` is the kind of task the picker takes.
template <class TTask>
class TaskListControllerPlaylistSelecting : public TaskListControllerPlaylistBase {
public:
    // Builds the rows on the first opening only; no row is preselected.
    void OnWindowOpened() override;
    void OnTaskSelected(std::shared_ptr<TaskBase> newTask) override;
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override;
    const std::shared_ptr<TTask>& SelectedTask() const { return selectedTask; }

private:
    bool initialized = false;
    bool building = false;
    std::shared_ptr<TTask> selectedTask;
};
