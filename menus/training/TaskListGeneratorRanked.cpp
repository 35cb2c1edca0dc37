// TaskListGeneratorRanked: building the genre lists and switching between them.
#include "menus/training/TaskListGeneratorRanked.h"

#include "game/tasks/GameList.h"
#include "game/tasks/TaskOfficialRanked.h"
#include "menus/training/TaskListControllerBase.h"
#include "menus/training/TrainingCategoryPickerElement.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListTask.h"

// Builds the ranked rows once, sorts them into one list per genre and connects each row to the
// controller on the same object. The index in categories serves as genre value, picker id and tab
// number alike, so its order must match the genre enum. Selecting a task from outside switches to
// its genre first and then selects its row.
void TaskListGeneratorRanked::UpdateTaskList() {
    if (initialized) return;
    initialized = true;
    for (size_t i = 0; i < categories.size(); ++i)
        if (TrainingCategoryPickerElement* picker = categories[i].picker.Get())
            picker->Initialize(int(i), i == 0, [this](int id) { SwitchTab(id); });

    std::vector<int> counters(categories.size(), 0);
    for (const auto& task : GameList::GetRankedTasks()) {
        // Used directly as an index; a negative value would become a huge size_t and fail the
        // range check, so such a task gets no row.
        size_t genre = size_t(task->Genre());
        if (genre >= categories.size() || !categories[genre].trainingList) continue;
        // Counting from 1 gives the first row of each genre the light background.
        int index = ++counters[genre];
        SelectorButtonTask* row = categories[genre].trainingList->AddElement(rowTemplate);
        if (!row) continue;
        row->GetGameObject()->SetName("Row_" + task->TaskId());
        row->Initialize(task, index, [this](const std::shared_ptr<TaskBase>& t) {
            if (TaskListControllerBase* c = Controller()) c->OnTaskSelected(t);
        });
        // Keyed by the task object's address: a different object with the same id will not find
        // this row.
        taskButtons[task.get()] = row;
    }
    // Runs after the rows exist, since it also selects the first row of the list it shows.
    SwitchTab(0);
}

SelectorButtonTask* TaskListGeneratorRanked::GetButtonOfTask(
    const std::shared_ptr<TaskBase>& task) {
    auto* ranked = dynamic_cast<const TaskOfficialRanked*>(task.get());
    if (!ranked) return nullptr;
    auto it = taskButtons.find(ranked);
    return it == taskButtons.end() ? nullptr : it->second.Get();
}

SelectorButtonTask* TaskListGeneratorRanked::GetDefaultTaskButton() {
    if (categories.empty() || !categories[0].trainingList) return nullptr;
    return categories[0].trainingList->GetFirstElement();
}

void TaskListGeneratorRanked::SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) {
    SelectorButtonTask* row = GetButtonOfTask(task);
    if (auto* ranked = dynamic_cast<const TaskOfficialRanked*>(task.get())) {
        int genre = int(ranked->Genre());
        // This selects the genre's first row in passing; the Select at the end then moves on to
        // the requested one. The list is also active by the time it scrolls to the row.
        SwitchTab(genre);
        // Switching may rebuild nothing, but the row handle is looked up again in case it died.
        row = GetButtonOfTask(task);
        if (row && size_t(genre) < categories.size() && categories[size_t(genre)].trainingList)
            categories[size_t(genre)].trainingList->SetContentVisible(row->Rect());
    }
    if (row) row->Select();
}

void TaskListGeneratorRanked::SwitchTab(int categoryIndex) {
    for (size_t i = 0; i < categories.size(); ++i) {
        if (int(i) != categoryIndex)
            if (TrainingCategoryPickerElement* picker = categories[i].picker.Get())
                picker->Deselect();
        if (SelectorListTask* list = categories[i].trainingList.Get())
            list->GetGameObject()->SetActive(int(i) == categoryIndex);
    }
    // Checked after the loop, so an index out of range hides all lists, deselects all pickers and
    // selects nothing.
    if (categoryIndex < 0 || size_t(categoryIndex) >= categories.size()) return;
    SelectorListTask* list = categories[size_t(categoryIndex)].trainingList.Get();
    if (list)
        if (SelectorButtonTask* first = list->GetFirstElement()) first->Select();
}
