// TaskListGeneratorCustom: rebuilding the custom rows and finding a task's row.
#include "content/customtasks/TaskListGeneratorCustom.h"

#include "engine/ui/Button.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "menus/training/TaskListControllerBase.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListTask.h"

void TaskListGeneratorCustom::UpdateTaskList() {
    // Only the rows recorded in taskButtons are destroyed. The import button is pinned and never
    // entered there, which is why it survives a rebuild.
    for (auto& [task, row] : taskButtons)
        if (row) engine::Object::Destroy(row->GetGameObject());
    // Cleared before the early return below, so no lookup can find a row that was just destroyed.
    taskButtons.clear();
    SelectorListTask* list = taskList.Get();
    if (!list) return;
    list->ClearElements();
    int index = 0;
    for (const auto& task : GameList::GetCustomTasks()) {
        SelectorButtonTask* row = list->AddElement(rowTemplate);
        if (!row) continue;
        row->GetGameObject()->SetName("Row_" + task->TaskId());
        engine::Ref<TaskListGeneratorCustom> self(this);
        // The index advances only for rows that were made, so a row that could not be added leaves
        // no gap in the numbering.
        row->Initialize(task, index++, [self](const std::shared_ptr<TaskBase>& t) {
            if (!self) return;
            // Read when a row is selected, not when it is built, so a handler set later also
            // serves the rows already there.
            if (self->onRowSelected)
                self->onRowSelected(t);
            else if (TaskListControllerBase* c = self->Controller())
                c->OnTaskSelected(t);
        });
        // Keyed by the object's address: another object with the same task id does not find this
        // row.
        taskButtons[task.get()] = row;
    }
}

SelectorButtonTask* TaskListGeneratorCustom::GetButtonOfTask(
    const std::shared_ptr<TaskBase>& task) {
    auto* custom = dynamic_cast<const TaskOfficialCustom*>(task.get());
    if (!custom) return nullptr;
    // Uses find because operator[] would add an empty entry for an unknown task.
    auto it = taskButtons.find(custom);
    return it == taskButtons.end() ? nullptr : it->second.Get();
}

SelectorButtonTask* TaskListGeneratorCustom::GetDefaultTaskButton() {
    return taskList ? taskList->GetFirstElement() : nullptr;
}

void TaskListGeneratorCustom::SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) {
    SelectorButtonTask* row = GetButtonOfTask(task);
    if (!row) return;
    // Brings the row into view first, since a task selected from code may lie outside the visible
    // part of the list.
    if (taskList) taskList->SetContentVisible(row->Rect());
    row->Select();
}

void TaskListGeneratorCustom::AddImportButton(const engine::Prefab& buttonTemplate,
                                              std::function<void()> callback) {
    if (!taskList) return;
    engine::GameObject* go = taskList->AddPinnedElement(buttonTemplate);
    if (!go) return;
    if (auto* button = go->GetComponent<engine::ui::Button>())
        button->OnClick().AddListener([callback = std::move(callback)] {
            if (callback) callback();
        });
}
