// GameList: the catalogue of every known task by id, and the classification of task ids.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/tasks/TaskDefinitionCollection.h"
#include "game/tasks/TaskMetaDataOfficialCustom.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "game/tasks/TaskOfficialRanked.h"

class TaskControllerBase;
class LegacyTaskDefinition;
class GameParameters;

class GameList {
public:
    // Where a task id says the task lives.
    enum class TaskType { Official = 0, LocalOfficial = 1, OnlineOfficial = 2, Invalid = 3 };

    static constexpr std::string_view TaskIdHeaderCustomOfficial = "loc_";
    static constexpr std::string_view TaskIdHeaderOnlineOfficial = "ooc_";
    static constexpr std::string_view TaskIdHeaderCustomEditor = "lec_";

    // Fills the catalogue: ranked tasks (and a private copy of each controller), then the custom
    // tasks on the device, then the cached downloaded tasks, then the legacy descriptors.
    static void InitializeList(const TaskDefinitionCollection& collection);
    // Empties every map (for tests and a restart of the catalogue).
    static void Clear();

    // Registration order.
    static std::vector<std::shared_ptr<TaskOfficialRanked>> GetRankedTasks();
    static std::vector<std::shared_ptr<TaskOfficialCustom>> GetCustomTasks();
    static std::shared_ptr<TaskOfficialRanked> GetRankedTask(std::string_view id);
    static std::shared_ptr<TaskOfficialCustom> GetCustomTask(std::string_view id);
    // "loc_" ids are custom tasks; other ids not starting "ooc_" are ranked; else the cached
    // downloaded task. Null when unknown.
    static std::shared_ptr<TaskBase> GetTask(std::string_view id);

    // Null for an id that is not a registered ranked task. With `readOnly` the stored copy
    // itself (callers must not change it), else a new copy of it.
    static const TaskControllerBase* GetOfficialTaskControllerReadOnly(std::string_view id);
    static std::unique_ptr<TaskControllerBase> GetOfficialTaskController(std::string_view id);

    // Null when the record is missing or its id is not a well-formed custom-task id (the id
    // names the record's file); else registers a new task in place of any of that id, saves the
    // record's file and returns the task.
    static std::shared_ptr<TaskOfficialCustom> AddCustomTask(
        std::shared_ptr<const TaskMetaDataOfficialCustom> record);
    static void DeleteCustomTask(std::string_view id);

    // Downloaded tasks are made by the online module; the catalogue only keeps them by id.
    // Null when the id is not a well-formed downloaded-task id.
    static std::shared_ptr<TaskBase> CacheDownloadedOnlineOfficialTask(
        std::shared_ptr<TaskBase> task);
    static bool IsOnlineOfficialTaskCached(std::string_view taskId,
                                           std::shared_ptr<TaskBase>* task);
    // Every cached downloaded task at start-up; set by the online module.
    static std::function<std::vector<std::shared_ptr<TaskBase>>()> LoadOnlineOfficialTasks;

    // The parameter descriptor of the legacy task definition with that id (a new one on each
    // call), null when no definition has the id; installed by the legacy module, empty until then.
    static std::function<std::shared_ptr<const GameParameters>(std::string_view legacyTaskId)>
        GetLegacyTaskParameters;

    // A score as a rank value 0..105 from the task's border scores; 0 for an unknown task.
    static float CalculateRankScore(std::string_view id, int score);
    static const std::vector<int>* GetRankBorderScore(std::string_view id);

    static TaskType GetTaskType(std::string_view id);
    static bool IsOfficialTask(std::string_view id) {
        return GetTaskType(id) == TaskType::Official;
    }
    // The id without its first 4 characters.
    static std::string ExtractOnlineId(std::string_view onlineTaskId);

    // Ids that name files: "loc_" + 64 upper-case hex digits; "ooc_" + 1 to 128 letters,
    // digits, '-' and '_'.
    static bool IsWellFormedCustomTaskId(std::string_view id);
    static bool IsWellFormedOnlineTaskId(std::string_view id);

    // Prefix letters; each first requires MeetsProtocol (at least 5 characters, '_' at 3).
    static bool MeetsProtocol(std::string_view id);
    static bool IsLocalTask(std::string_view id);
    static bool IsOnlineTask(std::string_view id);
    static bool IsOfficialCustomTask(std::string_view id);
    static bool IsCustomTask(std::string_view id);

    static const TaskDefinitionCollection& TaskControllerDatabase();
};
