// TaskListWindowCollection: the ordered task-list windows of a screen, one shown at a time.
#pragma once

#include <vector>

#include "engine/core/Object.h"

class TaskListControllerBase;
class TaskListGeneratorBase;

class TaskListWindowCollection {
public:
    struct WindowSet {
        engine::Ref<TaskListControllerBase> controller;
        engine::Ref<TaskListGeneratorBase> list;
    };

    int Count() const { return int(windowSets.size()); }
    void AddWindow(TaskListControllerBase* controller, TaskListGeneratorBase* list);
    // Index of the first set with that controller; -1 when none.
    int GetIndex(const TaskListControllerBase* controller) const;
    // Shows set `index` (its controller's OnWindowOpened runs right after) and hides the others;
    // an index out of range hides every list and opens none.
    void SetVisible(int index);
    // Null for an index out of range.
    TaskListControllerBase* GetController(int index) const;

private:
    std::vector<WindowSet> windowSets;
};
