// TaskListGeneratorBase: the rows side of a task-list window.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TaskBase;
class TaskListControllerBase;
class SelectorButtonTask;

class TaskListGeneratorBase : public engine::Component {
public:
    // (Re)builds the rows.
    virtual void UpdateTaskList() = 0;
    // The row that shows the task, or null.
    virtual SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>& task) = 0;
    // The row selected when the window opens for the first time, or null.
    virtual SelectorButtonTask* GetDefaultTaskButton() = 0;
    // Brings the task's row into view (switching an inner tab if needed) and selects it.
    virtual void SelectButtonOfTask(const std::shared_ptr<TaskBase>& task) = 0;

protected:
    // The controller on the same object, looked up on first use and kept.
    TaskListControllerBase* Controller();

private:
    engine::Ref<TaskListControllerBase> controller;
};
