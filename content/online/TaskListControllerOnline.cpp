// TaskListControllerOnline: first showing and forwarding to the search window.
#include "content/online/TaskListControllerOnline.h"

#include "content/online/TaskListControllerOnlineSearch.h"
#include "content/online/TaskListGeneratorOnline.h"

// A thin window controller that updates its generator on the first showing and passes selections
// on to the search controller. With no generator or search controller, the calls do nothing. The
// first update works with whatever generator is set, while the upload window needs one that passes
// the cast to TaskListGeneratorOnline.
TaskListGeneratorOnline* TaskListControllerOnline::OnlineGenerator() {
    return dynamic_cast<TaskListGeneratorOnline*>(Generator());
}

void TaskListControllerOnline::OnWindowOpened() {
    if (initialized) return;
    initialized = true;
    if (TaskListGeneratorBase* generator = Generator()) generator->UpdateTaskList();
}

void TaskListControllerOnline::OnTaskSelected(std::shared_ptr<TaskBase> newTask) {
    if (controllerSearch) controllerSearch->OnTaskSelected(std::move(newTask));
}

void TaskListControllerOnline::ForceSelectTask(std::shared_ptr<TaskBase> task) {
    if (controllerSearch) controllerSearch->ForceSelectTask(std::move(task));
}

void TaskListControllerOnline::OpenUploadWindow() {
    if (TaskListGeneratorOnline* generator = OnlineGenerator()) generator->OpenUploadWindow();
}
