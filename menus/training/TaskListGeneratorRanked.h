// TaskListGeneratorRanked: the ranked task rows, one list per genre behind genre pickers.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "menus/training/TaskListGeneratorBase.h"

class TaskOfficialRanked;
class TrainingCategoryPickerElement;
class SelectorListTask;

class TaskListGeneratorRanked : public TaskListGeneratorBase {
public:
    struct TrainingCategorySet {
        engine::Ref<TrainingCategoryPickerElement> picker;
        engine::Ref<SelectorListTask> trainingList;
    };

    // Editor-set: indexed by TaskGenre (Flicking, Tracking, Precision, Bots).
    std::vector<TrainingCategorySet> categories;
    engine::Prefab rowTemplate;

    // Builds pickers and rows the first time only (the ranked catalogue is fixed for the run).
    void UpdateTaskList() override;
    SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>& task) override;
    // The first flicking row, or null.
    SelectorButtonTask* GetDefaultTaskButton() override;
    void SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) override;
    // Shows one genre's list, deselects the other pickers and selects the list's first row.
    void SwitchTab(int categoryIndex);

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::map<const TaskOfficialRanked*, engine::Ref<SelectorButtonTask>> taskButtons;
    bool initialized = false;
};
