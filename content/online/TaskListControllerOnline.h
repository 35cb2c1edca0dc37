// TaskListControllerOnline: the training screen's online window; it starts its generator on
// the first showing and passes selections on to the search window.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "menus/training/TaskListControllerBase.h"

class TaskListControllerOnlineSearch;
class TaskListGeneratorOnline;

class TaskListControllerOnline : public TaskListControllerBase {
public:
    engine::Ref<TaskListControllerOnlineSearch> controllerSearch;  // editor-set

    // The first time only: the generator's UpdateTaskList (category bar, login).
    void OnWindowOpened() override;
    void OnTaskSelected(std::shared_ptr<TaskBase> newTask) override;
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override;
    void OpenUploadWindow();

    TaskListGeneratorOnline* OnlineGenerator();

protected:
    bool WantsUpdates() const override { return false; }

private:
    bool initialized = false;
};
