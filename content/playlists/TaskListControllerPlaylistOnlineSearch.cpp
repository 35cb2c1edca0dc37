// TaskListControllerPlaylistOnlineSearch: selecting and confirming online tasks.
#include "content/playlists/TaskListControllerPlaylistOnlineSearch.h"

#include "content/online/TaskOnlineBase.h"
#include "content/playlists/UIOnlinePlaylistEditorWindows.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/widgets/SelectorButtonTask.h"

void TaskListControllerPlaylistOnlineSearch::Initialize(UIOnlinePlaylistEditorWindowBase* parent) {
    parentWindow = parent;
}

void TaskListControllerPlaylistOnlineSearch::OnTaskSelected(std::shared_ptr<TaskBase> newTask) {
    auto task = std::dynamic_pointer_cast<TaskOnlineBase>(newTask);
    if (!task) return;
    TaskListGeneratorBase* generator = Generator();
    SelectorButtonTask* row = generator ? generator->GetButtonOfTask(task) : nullptr;
    // Rows are made again for a new page and at every showing of the favourites, unselected:
    // a task kept selected from an earlier row is confirmed only once its row shows it.
    if (task == selectedTask && row && row->IsSelected()) {
        if (UIOnlinePlaylistEditorWindowBase* parent = parentWindow.Get())
            parent->OnTaskConfirmed(task);
        return;
    }
    if (selectedTask && generator)
        if (SelectorButtonTask* previous = generator->GetButtonOfTask(selectedTask);
            previous && previous != row)
            previous->Deselect();
    selectedTask = std::move(task);
}

void TaskListControllerPlaylistOnlineSearch::ForceSelectTask(std::shared_ptr<TaskBase> task) {
    if (TaskListGeneratorBase* generator = Generator()) generator->SelectButtonOfTask(task);
}

void TaskListControllerPlaylistOnlineSearch::OnUserAuthenticated() {
    if (initialized) return;
    initialized = true;
    ForceUpdateTaskList();
}

void TaskListControllerPlaylistOnlineSearch::ForceUpdateTaskList() {
    if (TaskListGeneratorBase* generator = Generator()) generator->UpdateTaskList();
}
