// TaskListGeneratorOnlineRows: what the online task lists share: rows keyed by online id in
// one list, found, selected and cleared the same way.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/net/BackendRecords.h"
#include "menus/training/TaskListGeneratorBase.h"

class SelectorListTask;
class TaskOnlineBase;

class TaskListGeneratorOnlineRows : public TaskListGeneratorBase {
public:
    // Editor-set.
    engine::Ref<SelectorListTask> taskList;
    engine::Prefab rowTemplate;

    // The row of an online task with that online id, or null.
    SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>& task) override;
    // The first row, or null.
    SelectorButtonTask* GetDefaultTaskButton() override;
    // Scrolls the task's row into view and selects it; nothing when it has no row.
    void SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) override;

    // The downloaded task when "ooc_" + the item id is on the device (its cached item first
    // replaced by this fresher one), else a placeholder for the item.
    static std::shared_ptr<TaskOnlineBase> TaskForItem(const engine::backend::CatalogItem& item);

protected:
    // Destroys every row and empties the list.
    void ClearRows();
    // Appends a row for the task, named "Row_" + its task id, selecting through the controller.
    void AddRow(const std::shared_ptr<TaskOnlineBase>& task);
    // Selects the first row, or tells the controller that nothing is selected.
    void SelectFirstOrNone();

    bool WantsUpdates() const override { return false; }

private:
    std::map<std::string, engine::Ref<SelectorButtonTask>> taskButtons;
    int rowCount = 0;
};
