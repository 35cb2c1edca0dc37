// TaskOfficialRanked: a ranked task of the built-in catalogue.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/tasks/CallbackList.h"
#include "game/tasks/TaskBase.h"
#include "game/tasks/TaskMetaDataOfficialRanked.h"
#include "game/tasks/TaskType.h"

class TaskOfficialRanked : public TaskOfficialBase {
public:
    TaskOfficialRanked(std::shared_ptr<const TaskMetaDataOfficialRanked> metadata, TaskGenre genre);
    ~TaskOfficialRanked() override;
    TaskOfficialRanked(const TaskOfficialRanked&) = delete;
    TaskOfficialRanked& operator=(const TaskOfficialRanked&) = delete;

    std::string TaskName() const override { return localizedTaskName; }
    std::string TaskId() const override { return metaData->name; }
    bool IsCustomizable() const override { return true; }
    bool IsFullAuto() const override { return metaData->fullAutoWeapon; }
    std::unique_ptr<TaskControllerBase> GetTaskController() const override;
    // Rank value for the task's type, mission progress and the played counter.
    void SetStatistics(const TaskScoreManager& scoreManager) override;
    int AddTaskNameSetter(TaskNameSetter setter) override;
    void RemoveTaskNameSetter(int id) override { TaskNameSetters.Remove(id); }

    TaskGenre Genre() const { return genre; }
    bool IsNew() const { return metaData->isNew; }
    const std::string& PreviewVideo() const { return metaData->video; }
    TaskType RankType() const { return metaData->taskType; }
    const TaskMetaDataOfficialRanked& MetaData() const { return *metaData; }

    // Looks the name up again in the selected locale and tells every name setter.
    void OnLocaleChanged();

    CallbackList<const std::string&> TaskNameSetters;

private:
    TaskGenre genre;
    std::shared_ptr<const TaskMetaDataOfficialRanked> metaData;
    std::string localizedTaskName;
    int localeSubscription = 0;
};
