// TimeControlledTaskBase: tasks that spawn from their own timers.
#pragma once

#include "game/tasks/TaskControllerBase.h"

class TimeControlledTaskBase : public TaskControllerBase {
protected:
    void OnWeaponFiredInternal() override {}
};
