// TaskTargetSwitch: strafing balls with hit points, switched between, in the scene's stage.
#pragma once

#include "game/tasks/controllers/TaskTargetSwitchBase.h"

class TaskTargetSwitch : public TaskTargetSwitchBase {
    AIM_TASK_CONTROLLER(TaskTargetSwitch)
    AIM_TARGET_SWITCH_FIELDS(TaskTargetSwitch)

protected:
    void Initialize() override {}
    engine::Vector2 HeightLimits() const override { return {2, 10}; }
};
