// TaskListControllerPlaylistOnlineSearch: the picker inside the playlist editor's online search
// and favourite windows: the first tap selects a task's row, a tap on the row shown selected
// hands the task to the window it sits in.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "menus/training/TaskListControllerBase.h"

class TaskOnlineBase;
class UIOnlinePlaylistEditorWindowBase;

class TaskListControllerPlaylistOnlineSearch : public TaskListControllerBase {
public:
    // The window that passes confirmed tasks on to the editor.
    void Initialize(UIOnlinePlaylistEditorWindowBase* parent);

    void OnWindowOpened() override {}
    // Ignores none and tasks that are not online tasks.
    void OnTaskSelected(std::shared_ptr<TaskBase> newTask) override;
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override;

    // The first time only: fills the list.
    void OnUserAuthenticated();
    void ForceUpdateTaskList();

    const std::shared_ptr<TaskOnlineBase>& SelectedTask() const { return selectedTask; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    bool initialized = false;
    std::shared_ptr<TaskOnlineBase> selectedTask;
    engine::Ref<UIOnlinePlaylistEditorWindowBase> parentWindow;
};
