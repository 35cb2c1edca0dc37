// TaskListGeneratorOnlineRows: building, finding and clearing the rows of an online list.
#include "content/online/TaskListGeneratorOnlineRows.h"

#include "content/online/TaskOnlineBase.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "content/online/TaskOnlinePlaceholder.h"
#include "game/tasks/GameList.h"
#include "menus/training/TaskListControllerBase.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListTask.h"

// Keeps the rows of an online list in two places, the list widget and a map keyed by online id,
// which AddRow fills and ClearRows empties together. Lookups by task use the map, while the
// default row comes from the widget. A selected row reports its task to the controller's
// OnTaskSelected. TaskForItem chooses the task object that a row for a catalogue item holds.
std::shared_ptr<TaskOnlineBase> TaskListGeneratorOnlineRows::TaskForItem(
    const engine::backend::CatalogItem& item) {
    std::shared_ptr<TaskBase> cached;
    // A cached task of another type does not count as the download and falls through to the
    // placeholder.
    if (GameList::IsOnlineOfficialTaskCached(std::string(GameList::TaskIdHeaderOnlineOfficial) +
                                                 item.Id,
                                             &cached))
        if (auto downloaded = std::dynamic_pointer_cast<TaskOnlineOfficialCustom>(cached)) {
            downloaded->UpdateCachedMetadata(item);
            return downloaded;
        }
    return std::make_shared<TaskOnlinePlaceholder>(item);
}

void TaskListGeneratorOnlineRows::ClearRows() {
    for (auto& [id, row] : taskButtons)
        if (row) engine::Object::Destroy(row->GetGameObject());
    taskButtons.clear();
    // Row numbers start again at 0 with the next list.
    rowCount = 0;
    if (SelectorListTask* list = taskList.Get()) list->ClearElements();
}

void TaskListGeneratorOnlineRows::AddRow(const std::shared_ptr<TaskOnlineBase>& task) {
    SelectorListTask* list = taskList.Get();
    // A null task is accepted and skipped, so callers can pass the result of a failed cast
    // directly.
    if (!list || !task) return;
    SelectorButtonTask* row = list->AddElement(rowTemplate);
    if (!row) return;
    row->GetGameObject()->SetName("Row_" + task->TaskId());
    engine::Ref<TaskListGeneratorOnlineRows> self(this);
    // The number is taken only once the row exists, so skipped tasks leave no gaps: three added
    // rows get 0, 1 and 2.
    row->Initialize(task, rowCount++, [self](const std::shared_ptr<TaskBase>& t) {
        if (self)
            if (TaskListControllerBase* c = self->Controller()) c->OnTaskSelected(t);
    });
    // The map holds one row per online id; a later row with the same id takes the earlier one's
    // place in lookups.
    taskButtons[task->OnlineId()] = row;
}

void TaskListGeneratorOnlineRows::SelectFirstOrNone() {
    // With an empty list the controller is told explicitly, otherwise it would go on showing the
    // task of a row that has been cleared.
    if (SelectorButtonTask* first = GetDefaultTaskButton())
        first->Select();
    else if (TaskListControllerBase* c = Controller())
        c->OnTaskSelected(nullptr);
}

SelectorButtonTask* TaskListGeneratorOnlineRows::GetButtonOfTask(
    const std::shared_ptr<TaskBase>& task) {
    // The cast also gives null for a null task, so no separate check is needed.
    auto* online = dynamic_cast<const TaskOnlineBase*>(task.get());
    if (!online) return nullptr;
    auto it = taskButtons.find(online->OnlineId());
    return it == taskButtons.end() ? nullptr : it->second.Get();
}

SelectorButtonTask* TaskListGeneratorOnlineRows::GetDefaultTaskButton() {
    return taskList ? taskList->GetFirstElement() : nullptr;
}

void TaskListGeneratorOnlineRows::SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) {
    SelectorButtonTask* row = GetButtonOfTask(task);
    if (!row) return;
    if (taskList) taskList->SetContentVisible(row->Rect());
    row->Select();
}
