// The playlist editor's pickers: selecting, confirming, building rows once.
#include "content/online/TaskListGeneratorOnline.h"
#include "content/playlists/TaskListControllerPlaylistCustom.h"
#include "content/playlists/TaskListControllerPlaylistOnline.h"
#include "content/playlists/TaskListControllerPlaylistRanked.h"
#include "content/playlists/UIOnlinePlaylistEditorWindows.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/widgets/SelectorButtonTask.h"

// Turns taps in the editor's task pickers into confirmed tasks. The ranked and custom pickers
// share a template that builds its rows on the first opening, remembers the selected task and
// confirms it when it is tapped again. The online picker keeps no selection: it gives its
// generator's editor windows a callback that ends in the same OnTaskConfirmed.
template <class TTask>
void TaskListControllerPlaylistSelecting<TTask>::OnWindowOpened() {
    if (initialized) return;
    initialized = true;
    TaskListGeneratorBase* generator = Generator();
    if (!generator) return;
    // A generator may select a default row while it builds: that is no tap of the player's.
    building = true;
    generator->UpdateTaskList();
    building = false;
    // Selections made while building never reached selectedTask, so the default row is deselected
    // to match: the first tap on it selects and does not confirm.
    if (SelectorButtonTask* row = generator->GetDefaultTaskButton()) row->Deselect();
}

template <class TTask>
void TaskListControllerPlaylistSelecting<TTask>::OnTaskSelected(std::shared_ptr<TaskBase> newTask) {
    auto task = std::dynamic_pointer_cast<TTask>(newTask);
    if (!task) return;
    TaskListGeneratorBase* generator = Generator();
    if (building) return;
    // Compares pointers. Tapping A, B, B selects A, selects B, then confirms B; B stays selected,
    // so one more tap confirms it again.
    if (task == selectedTask) {
        OnTaskConfirmed(task);
        return;
    }
    if (selectedTask && generator)
        if (SelectorButtonTask* previous = generator->GetButtonOfTask(selectedTask))
            previous->Deselect();
    selectedTask = std::move(task);
}

template <class TTask>
void TaskListControllerPlaylistSelecting<TTask>::ForceSelectTask(std::shared_ptr<TaskBase> task) {
    if (TaskListGeneratorBase* generator = Generator()) generator->SelectButtonOfTask(task);
}

// The template's bodies are in this .cpp, so a picker for another task type needs its own line
// here to link.
template class TaskListControllerPlaylistSelecting<TaskOfficialRanked>;
template class TaskListControllerPlaylistSelecting<TaskOfficialCustom>;

void TaskListControllerPlaylistOnline::OnWindowOpened() {
    if (initialized) return;
    initialized = true;
    auto* generator = dynamic_cast<TaskListGeneratorOnline*>(Generator());
    if (!generator) return;
    generator->UpdateTaskList();
    // The windows keep the callback, so it captures a Ref that is tested at each call, not a bare
    // this.
    engine::Ref<TaskListControllerPlaylistOnline> self(this);
    for (UIOnlineWindowBase* window : generator->GetWindows())
        if (auto* editorWindow = dynamic_cast<UIOnlinePlaylistEditorWindowBase*>(window))
            editorWindow->Initialize([self](std::shared_ptr<TaskBase> task) {
                if (self) self->OnTaskConfirmed(task);
            });
}
