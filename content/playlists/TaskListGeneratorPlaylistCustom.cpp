// TaskListGeneratorPlaylistCustom: rows from the catalogue's custom tasks.
#include "content/playlists/TaskListGeneratorPlaylistCustom.h"

#include "engine/ui/Text.h"
#include "game/tasks/GameList.h"
#include "menus/training/TaskListControllerBase.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListTask.h"

// Builds one row for each custom task in GameList and keeps a map from the task's address to its
// row, which the look-ups and the next rebuild rely on. A tap goes to the controller's
// OnTaskSelected, which tells a selection from a confirmation. Before the first UpdateTaskList the
// map is empty, so no task has a button.
void TaskListGeneratorPlaylistCustom::UpdateTaskList() {
    for (auto& [task, row] : taskButtons)
        if (row) engine::Object::Destroy(row->GetGameObject());
    // Cleared before the list check, so that a missing list leaves no entries for destroyed rows.
    taskButtons.clear();
    SelectorListTask* list = taskList.Get();
    if (!list) return;
    list->ClearElements();
    int index = 0;
    for (const auto& task : GameList::GetCustomTasks()) {
        SelectorButtonTask* row = list->AddElement(rowTemplate);
        if (!row) continue;
        row->GetGameObject()->SetName("Row_" + task->TaskId());
        // The index advances only for rows made: if the second of three tasks gets no row, the
        // others are numbered 0 and 1.
        row->Initialize(task, index++, [this](const std::shared_ptr<TaskBase>& t) {
            if (TaskListControllerBase* c = Controller()) c->OnTaskSelected(t);
        });
        taskButtons[task.get()] = row;
    }
    if (textEmpty) textEmpty->GetGameObject()->SetActive(taskButtons.empty());
}

SelectorButtonTask* TaskListGeneratorPlaylistCustom::GetButtonOfTask(
    const std::shared_ptr<TaskBase>& task) {
    auto it = taskButtons.find(task.get());
    return it == taskButtons.end() ? nullptr : it->second.Get();
}

SelectorButtonTask* TaskListGeneratorPlaylistCustom::GetDefaultTaskButton() {
    return taskList ? taskList->GetFirstElement() : nullptr;
}

void TaskListGeneratorPlaylistCustom::SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) {
    if (SelectorButtonTask* row = GetButtonOfTask(task)) {
        if (taskList) taskList->SetContentVisible(row->Rect());
        row->Select();
    }
}
