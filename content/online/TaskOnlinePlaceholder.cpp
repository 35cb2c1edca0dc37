// TaskOnlinePlaceholder: a list row's stand-in for a task not downloaded yet.
#include "content/online/TaskOnlinePlaceholder.h"

#include <stdexcept>

#include "content/online/CatalogItemExtension.h"
#include "game/tasks/TaskControllerBase.h"

// Shows a catalogue item as a task row before its content is on the device. Name and description
// are read from the held copy of the item on each call, while the calls needed for playing throw.
std::string TaskOnlinePlaceholder::TaskName() const {
    return CatalogItemExtension::GetName(catalogItem);
}

std::string TaskOnlinePlaceholder::Description() const {
    return CatalogItemExtension::GetDescription(catalogItem);
}

std::unique_ptr<TaskControllerBase> TaskOnlinePlaceholder::GetTaskController() const {
    throw std::logic_error("TaskOnlinePlaceholder::GetTaskController is not implemented");
}

void TaskOnlinePlaceholder::SetStatistics(const TaskScoreManager&) {
    throw std::logic_error("TaskOnlinePlaceholder::SetStatistics is not implemented");
}

// The name is handed over during this call and the setter is not kept, which is why the id is a
// constant 0 and RemoveTaskNameSetter is empty.
int TaskOnlinePlaceholder::AddTaskNameSetter(TaskNameSetter setter) {
    if (setter) setter(TaskName());
    return 0;
}
