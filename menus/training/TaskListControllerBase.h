// TaskListControllerBase: the detail side of a task-list window (reaction to a selected row).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TaskBase;
class TaskListGeneratorBase;

class TaskListControllerBase : public engine::Component {
public:
    // The window has just become the visible one.
    virtual void OnWindowOpened() = 0;
    // A row of this window's generator was selected.
    virtual void OnTaskSelected(std::shared_ptr<TaskBase> newTask) = 0;
    // Selects that task's row from outside, as if the player had tapped it.
    virtual void ForceSelectTask(std::shared_ptr<TaskBase> task) = 0;

protected:
    // The generator on the same object, looked up on first use and kept.
    TaskListGeneratorBase* Generator();

private:
    engine::Ref<TaskListGeneratorBase> generator;
};
