// Lazy look-ups between the controller and generator halves of one task-list window.
#include "engine/core/GameObject.h"
#include "menus/training/TaskListControllerBase.h"
#include "menus/training/TaskListGeneratorBase.h"

TaskListGeneratorBase* TaskListControllerBase::Generator() {
    if (!generator) generator = GetComponent<TaskListGeneratorBase>();
    return generator.Get();
}

TaskListControllerBase* TaskListGeneratorBase::Controller() {
    if (!controller) controller = GetComponent<TaskListControllerBase>();
    return controller.Get();
}
