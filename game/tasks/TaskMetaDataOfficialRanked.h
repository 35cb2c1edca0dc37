// TaskMetaDataOfficialRanked: the read-only definition of one ranked task.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tasks/TaskType.h"

class TaskControllerBase;

struct TaskMetaDataOfficialRanked {
    // The task id, and the entry of its localised name in "GameText_TaskName".
    std::string name;
    // The controller asset with the task's default values; never played itself.
    std::shared_ptr<const TaskControllerBase> controller;
    // Preview clip, relative to the assets folder; empty when the task has none.
    std::string video;
    TaskType taskType = TaskType::Unranked;
    bool isNew = false;
    bool fullAutoWeapon = false;
    // Rank border scores, ascending.
    std::vector<int> borderScore;
    // Not read by the code.
    std::string borderScoreText;

    std::string LocalizedGameName() const;
};
