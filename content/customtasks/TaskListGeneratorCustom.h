// TaskListGeneratorCustom: the rows of the player's custom tasks, with a pinned import button.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "menus/training/TaskListGeneratorBase.h"

class SelectorListTask;
class TaskOfficialCustom;

class TaskListGeneratorCustom : public TaskListGeneratorBase {
public:
    // Editor-set.
    engine::Ref<SelectorListTask> taskList;
    engine::Prefab rowTemplate;

    // Destroys every row (the import button stays) and adds one per custom task, in the
    // catalogue's order.
    void UpdateTaskList() override;
    SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>& task) override;
    SelectorButtonTask* GetDefaultTaskButton() override;
    void SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) override;
    // Adds the button as a pinned row below the tasks; a click calls `callback`.
    void AddImportButton(const engine::Prefab& buttonTemplate, std::function<void()> callback);

    // Selection handler of new rows; the controller's OnTaskSelected when not set.
    std::function<void(const std::shared_ptr<TaskBase>&)> onRowSelected;

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::map<const TaskOfficialCustom*, engine::Ref<SelectorButtonTask>> taskButtons;
};
