// TaskListGeneratorOnlineFavorite: one row per favourite task that is on the device, newest
// favourite first.
#pragma once

#include "content/online/TaskListGeneratorOnlineRows.h"

class TaskListGeneratorOnlineFavorite : public TaskListGeneratorOnlineRows {
public:
    // Rebuilds the rows; selects none (the controller's OnWindowOpened follows).
    void UpdateTaskList() override;
};
