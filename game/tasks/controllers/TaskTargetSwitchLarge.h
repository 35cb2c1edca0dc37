// TaskTargetSwitchLarge: TaskTargetSwitch in the centred cube stage, with heights -10 to 10.
#pragma once

#include "game/play/StageManager.h"
#include "game/tasks/controllers/TaskTargetSwitchBase.h"

class TaskTargetSwitchLarge : public TaskTargetSwitchBase {
    AIM_TASK_CONTROLLER(TaskTargetSwitchLarge)
    AIM_TARGET_SWITCH_FIELDS(TaskTargetSwitchLarge)

protected:
    void Initialize() override { StageManager::ActivateStage(OfficialStageType::CenteredCube); }
    engine::Vector2 HeightLimits() const override { return {-10, 10}; }
};
