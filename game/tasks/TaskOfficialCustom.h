// TaskOfficialCustom: a ranked task's controller played with the player's own values.
#pragma once

#include <memory>
#include <string>

#include "game/tasks/TaskBase.h"
#include "game/tasks/TaskMetaDataOfficialCustom.h"

class TaskOfficialCustom : public TaskOfficialBase {
public:
    // Takes the full-auto flag of the base task (false when it is not registered).
    explicit TaskOfficialCustom(std::shared_ptr<const TaskMetaDataOfficialCustom> customMetadata);

    std::string TaskName() const override { return CustomMetadata->TaskName(); }
    std::string TaskId() const override { return CustomMetadata->TaskId(); }
    bool IsCustomizable() const override { return false; }
    bool IsFullAuto() const override { return isFullAuto; }
    // A fresh copy of the base task's controller with the stored values loaded; null when the
    // base task is not registered.
    std::unique_ptr<TaskControllerBase> GetTaskController() const override;
    void SetStatistics(const TaskScoreManager& scoreManager) override;
    // Calls the setter once; the name never changes.
    int AddTaskNameSetter(TaskNameSetter setter) override;
    void RemoveTaskNameSetter(int id) override {}

    const std::shared_ptr<const TaskMetaDataOfficialCustom> CustomMetadata;

    // Shared with downloaded tasks, which play a record the same way.
    static std::unique_ptr<TaskControllerBase> ControllerFor(
        const TaskMetaDataOfficialCustom& record);
    // The bookkeeping of a finished custom run: the PlayCustom missions and the play count.
    static void CountCustomPlay();

private:
    bool isFullAuto;
};
